// The instrument's serial number becomes part of the settings file's name through the real
// path (simulator, library, driver, profile functions): whatever it holds, the file lies in
// the calibration folder under one name, and a write that fails is reported.
#include "instrument_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Names of everything directly in a folder, folders marked with a trailing "\".
std::vector<std::string> FolderEntries(const std::string& folder)
{
    // Lists one folder level only, without recursing; a folder that cannot be searched gives an
    // empty list, so the expectations below fail instead of the test crashing.
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        // The trailing "\" lets an expected list tell the calibration folder apart from a file of
        // the same name.
        names.push_back(name + ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "\\" : ""));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // Sorted, so a comparison with an expected vector does not depend on the order in which
    // FindNextFileA returns entries.
    std::sort(names.begin(), names.end());
    return names;
}

// The name labels the case, the serial goes to the simulator, and the file is the single name
// expected in the calibration folder.
struct SerialCase {
    const char* name;
    const char* serial;
    const char* file;
};

// Makes gtest print the case name in failure messages instead of the struct's raw bytes.
void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

class SettingsFileName : public InstrumentTest, public ::testing::WithParamInterface<SerialCase> {};

} // namespace

TEST_P(SettingsFileName, SerialNumberNamesOneFileInTheCalibrationFolder)
{
    StartEmulator(std::string("--tile white --catalog 6834 --serial ") + GetParam().serial);
    ASSERT_EQ(1, Open());
    EXPECT_NE(0, host_->spSilentWhiteCalibration());

    EXPECT_EQ(std::vector<std::string>{"Calibration Files\\"}, FolderEntries(settings_.Path()))
        << "nothing is written beside the calibration folder";
    // Exactly one entry is expected; for example, serial "A:B" must give "Corvane32_A_B.CAL" and
    // nothing else.
    EXPECT_EQ(std::vector<std::string>{GetParam().file}, FolderEntries(CalibrationFolder()));
    std::string own = CalibrationFolder() + "\\" + GetParam().file;
    // The default 0 is returned when the key is missing, so a positive value proves the
    // calibration time was written to this file.
    EXPECT_LT(0, GetPrivateProfileIntA("CONFIG", "CalibTime_EXC", 0, own.c_str()))
        << "the calibration time is kept in the instrument's file";
}

INSTANTIATE_TEST_SUITE_P(Serials, SettingsFileName,
                         ::testing::Values(SerialCase{"ParentFolders", "..\\..\\..\\x", "Corvane32__._.._.._x.CAL"},
                                           SerialCase{"AlternateStream", "A:B", "Corvane32_A_B.CAL"},
                                           SerialCase{"Wildcard", "*", "Corvane32__.CAL"},
                                           SerialCase{"Ordinary", "CV100234", "Corvane32_CV100234.CAL"}),
                         [](const ::testing::TestParamInfo<SerialCase>& info) { return info.param.name; });

using SettingsWrite = InstrumentTest;

TEST_F(SettingsWrite, ACalibrationWhoseTimeCannotBeKeptIsReportedAsFailed)
{
    LogEnvironment log("1");
    StartEmulator("--tile white --catalog 6834 --serial S-RO");
    ASSERT_EQ(1, Open());
    std::string own = CalibrationFolder() + "\\Corvane32_S-RO.CAL";
    std::string before = ReadFileText(own);
    ASSERT_FALSE(before.empty());
    // Read-only makes the driver's write of the calibration time fail.
    ASSERT_TRUE(SetFileAttributesA(own.c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_EQ(0, host_->spSilentWhiteCalibration());
    SetFileAttributesA(own.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Contents match the earlier read, so the failed calibration changed nothing in the file.
    EXPECT_EQ(before, ReadFileText(own));
    EXPECT_NE(std::string::npos, log.ReadLog().find("spSilentWhiteCalibration: settings file not written => FAIL"));
    EXPECT_EQ((std::vector<std::string>{"Corvane32_S-RO.CAL"}), FolderEntries(CalibrationFolder()))
        << "no temporary file is left behind";
}
