// The settings file read and written through the real profile functions, in a temp folder.
#include <gtest/gtest.h>

#include "core/settings/settings_list.h"
#include "core/text_copy.h"
#include "instrument/corvane.h"
#include "module/module_records.h"
#include "support/operator_robot.h"
#include "support/scratch_folder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Under this catalog the calibration time key depends on the specular mode: CalibTime_INC when
// nSpecular is 1 and CalibTime_EXC when it is 0.
constexpr char kD8Catalog[] = "7070";
// Under this catalog the key is plain CalibTime for both specular modes, as in the empty-catalog
// case.
constexpr char k45Catalog[] = "7075";

// Each test gets a fresh device built from defaults only, with its settings file inside a scratch
// folder that belongs to the fixture, so tests share no file.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        device.reset(new Corvane(Corvane::DefaultsOnly{}));
        // UseFile also sets the section to CONFIG, so every file written here begins with
        // "[CONFIG]".
        UseFile(folder / "Corvane32.CAL");
        // The catalog is set after the path because the calibration time key is chosen from it;
        // with kD8Catalog and nSpecular 0 the writer uses CalibTime_EXC.
        CopyText(device->szCatalogNumber, kD8Catalog);
    }

    void UseFile(const std::string& path)
    {
        CopyText(device->szSettingsFile, path.c_str());
        CopyText(device->szSettingsSection, "CONFIG");
    }

    // Reads from whatever path szSettingsFile holds at the time, so it follows a later UseFile.
    std::string FileText() const { return ReadWholeFile(device->szSettingsFile); }
    void SetFileText(const std::string& text) const { WriteWholeFile(device->szSettingsFile, text); }

    // Non-default values in every field that the file reads.
    void Disturb()
    {
        // The scalars get 9 and the arrays get 7.0f, values that no read default produces, so a
        // field the read left alone is easy to tell from one it set.
        device->nApertureSize = 9;
        device->nUVMode = 9;
        device->nCalibHours = 9;
        device->nMeasMode = 9;
        device->nSpecular = 9;
        device->nGreenRun = 9;
        device->tCalibTime = 9;
        device->dPortPlateSizeInchesAtCalibrate = 9.0;
        device->nUserEnteredAbsWhiteValue = 9;
        device->tLoadWhiteTileTime = 9;
        device->nCarouselMoveMS = 9;
        std::fill(std::begin(device->fAbsWhiteSE), std::end(device->fAbsWhiteSE), 7.0f);
        std::fill(std::begin(device->fAbsWhiteSI), std::end(device->fAbsWhiteSI), 7.0f);
        std::fill(std::begin(device->fGreenData), std::end(device->fGreenData), 7.0f);
    }

    // When a key is missing, the read sets the scalars to these defaults: aperture 2, UV mode 1,
    // calibration hours 8, and zero for the rest. The arrays keep the 7.0f that Disturb left.
    void ExpectDefaultsWithListsKept()
    {
        EXPECT_EQ(2, device->nApertureSize);
        EXPECT_EQ(1, device->nUVMode);
        EXPECT_EQ(8, device->nCalibHours);
        EXPECT_EQ(0, device->nMeasMode);
        EXPECT_EQ(0, device->nSpecular);
        EXPECT_EQ(0, device->nGreenRun);
        EXPECT_EQ(0, device->tCalibTime);
        EXPECT_EQ(0.0, device->dPortPlateSizeInchesAtCalibrate);
        EXPECT_EQ(0, device->nUserEnteredAbsWhiteValue);
        EXPECT_EQ(0, device->tLoadWhiteTileTime);
        EXPECT_EQ(0, device->nCarouselMoveMS);
        // 148 is the element count of each array, so every element must still hold 7.0f.
        EXPECT_EQ(148, std::count(std::begin(device->fAbsWhiteSE), std::end(device->fAbsWhiteSE), 7.0f));
        EXPECT_EQ(148, std::count(std::begin(device->fGreenData), std::end(device->fGreenData), 7.0f));
    }

    ScratchFolder folder;
    std::unique_ptr<Corvane> device;
};

// 148 items of "0.000" with 147 commas and no trailing comma, which is how an all-zero array is
// written with three decimals.
std::string ZeroList()
{
    std::string list = "0.000";
    for (int i = 1; i < 148; ++i)
        list += ",0.000";
    return list;
}

// Joins count copies of item with commas. ListOf(3, "1.5") gives "1.5,1.5,1.5", and a count of 0
// gives an empty string.
std::string ListOf(int count, const std::string& item)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + item;
    return list;
}

} // namespace

// Checks the exact text: the section line, then the keys in a fixed order. Integers are written
// plainly, the port plate sizes with four decimals (1.25 gives "1.2500"), and array items with
// three (0.12345f gives "0.123", 99.5f gives "99.500").
TEST_F(SettingsFile, WritesEveryKeyInOrderWithItsFormat)
{
    device->nApertureSize = 3;
    device->nUVMode = 0;
    device->tCalibTime = 1650000000;
    device->nCalibHours = 24;
    device->nMeasMode = 2;
    device->nSpecular = 0;
    device->nGreenRun = 1;
    device->dPortPlateSizeInchesAtCalibrate = 1.25;
    device->dPortPlateSizeInchesCurrent = 0.5;
    device->nUVModeAtCalibrate = 4;
    device->tLoadWhiteTileTime = 1600000000;
    device->nUserEnteredAbsWhiteValue = 1;
    device->nCarouselMoveMS = 250;
    device->fAbsWhiteSE[0] = 0.12345f;
    device->fAbsWhiteSI[147] = 99.5f;
    device->fGreenData[1] = -1.0f;
    ASSERT_EQ(0, device->WriteSettingsFile());

    bool allCrlf = false;
    // CrlfLines splits the text into lines and reports through allCrlf whether every line ended in
    // CRLF.
    std::vector<std::string> lines = CrlfLines(FileText(), allCrlf);
    EXPECT_TRUE(allCrlf);
    // AbsWhiteSE has its one set value first, so the remaining 147 items are zeros. AbsWhiteSI has
    // its set value last, at index 147, after 147 zeros.
    std::string zeros147 = ListOf(147, "0.000");
    std::vector<std::string> expected = {
        "[CONFIG]",
        "ApertureSize=3",
        "UVMode=0",
        "CalibTime_EXC=1650000000",
        "CalibHours=24",
        "MeasMode=2",
        "Specular=0",
        "GreenRun=1",
        "PortPlateSizeInchesAtCalibrate=1.2500",
        "PortPlateSizeInchesCurrent=0.5000",
        "UVModeAtCalibrate=4",
        "LoadWhiteTileTime=1600000000",
        "UserEnteredAbsWhiteValue=1",
        "CarouselMoveMS=250",
        "AbsWhiteSE=0.123," + zeros147,
        "AbsWhiteSI=" + zeros147 + ",99.500",
        "GreenData=0.000,-1.000," + ListOf(146, "0.000"),
    };
    // The count is checked first so the loop below never indexes past lines, and an extra or
    // missing line fails here.
    ASSERT_EQ(expected.size(), lines.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], lines[i]) << "line " << i;
}

// A device built from defaults holds all-zero arrays, so each list key must carry exactly
// ZeroList().
TEST_F(SettingsFile, ZeroArraysWrite148ItemsAnd147Commas)
{
    ASSERT_EQ(0, device->WriteSettingsFile());
    bool allCrlf = false;
    std::vector<std::string> lines = CrlfLines(FileText(), allCrlf);
    for (const char* key : {"AbsWhiteSE=", "AbsWhiteSI=", "GreenData="}) {
        // rfind(key, 0) == 0 is a prefix test, so only the line that starts with the key matches.
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(key, 0) == 0; });
        ASSERT_NE(lines.end(), line) << key;
        EXPECT_EQ(std::string(key) + ZeroList(), *line);
    }
}

TEST_F(SettingsFile, CalibTimeKeyFollowsGeometryAndSpecularMode)
{
    // Each case gives a catalog, a specular mode and the key expected for them. "6834" with mode 1
    // shows that a catalog other than the two constants can still get the _INC key.
    struct { const char* catalog; int specular; const char* key; } cases[] = {
        {kD8Catalog, 1, "CalibTime_INC"}, {kD8Catalog, 0, "CalibTime_EXC"},
        {"6834", 1, "CalibTime_INC"},     {k45Catalog, 0, "CalibTime"},
        {k45Catalog, 1, "CalibTime"},     {"", 1, "CalibTime"},
    };
    for (const auto& c : cases) {
        CopyText(device->szCatalogNumber, c.catalog);
        device->nSpecular = c.specular;
        // CalibTimeKey reads the device's nSpecular, while CalibTimeKeyFor takes the mode as an
        // argument. For the same mode both must give the same key.
        EXPECT_STREQ(c.key, device->CalibTimeKey()) << c.catalog << "/" << c.specular;
        EXPECT_STREQ(c.key, device->CalibTimeKeyFor(c.specular)) << c.catalog << "/" << c.specular;

        // The file is deleted first because a write keeps keys it does not write. Otherwise an
        // earlier case's line, such as CalibTime_INC=1234, would still satisfy a later case that
        // expects that key.
        DeleteFileA(device->szSettingsFile);
        device->tCalibTime = 1234;
        ASSERT_EQ(0, device->WriteSettingsFile());
        // The CRLF on both sides anchors the match to a whole line, so the key cannot be found
        // inside a longer key.
        EXPECT_NE(std::string::npos, FileText().find("\r\n" + std::string(c.key) + "=1234\r\n"))
            << c.catalog << "/" << c.specular;
    }
}

// Reading fills each array from element 0 and leaves the elements past the last item read
// untouched. 200 items fill all 148 elements. Empty items are skipped, so ",,3,,,3,3,," sets only
// elements 0 to 2. Each "garbage" item reads as 0.0.
TEST_F(SettingsFile, ListsFillFromTheFirstElementAndKeepTheRest)
{
    struct {
        std::string list;
        int changed;       // elements 0 .. changed-1 read as `value`
        float value;
    } cases[] = {
        {ListOf(200, "1.5"), 148, 1.5f},
        {ListOf(10, "2.25"), 10, 2.25f},
        {",,3,,,3,3,,", 3, 3.0f},
        {"", 0, 0.0f},
        {ListOf(5, "garbage"), 5, 0.0f},
    };
    for (const auto& c : cases) {
        Disturb();
        SetFileText("[CONFIG]\r\nAbsWhiteSE=" + c.list + "\r\nAbsWhiteSI=" + c.list +
                    "\r\nGreenData=" + c.list + "\r\n");
        ASSERT_EQ(0, device->ReadSettingsFile());
        for (const float* array : {device->fAbsWhiteSE, device->fAbsWhiteSI, device->fGreenData}) {
            // The first `changed` elements hold the read value, and the rest must still hold
            // Disturb's 7.0f.
            EXPECT_EQ(c.changed, std::count(array, array + c.changed, c.value)) << c.list.substr(0, 40);
            EXPECT_EQ(148 - c.changed, std::count(array + c.changed, array + 148, 7.0f))
                << c.list.substr(0, 40);
        }
    }
}

TEST_F(SettingsFile, ValueOfTheWholeListBufferReadsWithoutOverrun)
{
    // 10 240 bytes of items: the read keeps what fits the 10 240-byte buffer.
    std::string list = ListOf(2048, "1.25");   // 2048 * 5 - 1 = 10 239 bytes
    // The extra "9" makes the last item "1.259" and brings the length to exactly
    // kSettingsListMaxBytes. Only the first 148 items matter, so the read must not run past the
    // buffer, and the array must end up as all 1.25f.
    list += "9";
    ASSERT_EQ(kSettingsListMaxBytes, list.size());
    Disturb();
    SetFileText("[CONFIG]\r\nGreenData=" + list + "\r\n");
    ASSERT_EQ(0, device->ReadSettingsFile());
    EXPECT_EQ(148, std::count(std::begin(device->fGreenData), std::end(device->fGreenData), 1.25f));
}

// The leading decimal number is read, so "0.3750mm" gives 0.375. Text that is not a number, or a
// missing key, gives 0.0, which replaces the 9.0 set before each read.
TEST_F(SettingsFile, PortPlateSizeReadsAsDecimal)
{
    struct { const char* fileText; double value; } cases[] = {
        {"[CONFIG]\r\nPortPlateSizeInchesAtCalibrate=1.2500\r\n", 1.25},
        {"[CONFIG]\r\nPortPlateSizeInchesAtCalibrate=0.3750mm\r\n", 0.375},
        {"[CONFIG]\r\nPortPlateSizeInchesAtCalibrate=wide\r\n", 0.0},
        {"[CONFIG]\r\n", 0.0},
    };
    for (const auto& c : cases) {
        device->dPortPlateSizeInchesAtCalibrate = 9.0;
        SetFileText(c.fileText);
        ASSERT_EQ(0, device->ReadSettingsFile());
        EXPECT_DOUBLE_EQ(c.value, device->dPortPlateSizeInchesAtCalibrate) << c.fileText;
    }
}

TEST_F(SettingsFile, MissingKeysAndMissingFileGiveTheDefaults)
{
    // The three cases are a section with no keys, keys only under another section (ApertureSize=5
    // under OTHER is ignored), and no file at all. Each read still returns 0.
    for (const char* fileText : {"[CONFIG]\r\n", "[OTHER]\r\nApertureSize=5\r\n", static_cast<const char*>(nullptr)}) {
        Disturb();
        if (fileText)
            SetFileText(fileText);
        else
            DeleteFileA(device->szSettingsFile);
        ASSERT_EQ(0, device->ReadSettingsFile());
        ExpectDefaultsWithListsKept();
    }
}

// A second device with the same path, section and catalog must read back every value. The catalog
// has to match because the calibration time key depends on it and on nSpecular.
TEST_F(SettingsFile, WrittenSettingsReadBack)
{
    device->nApertureSize = 4;
    device->nUVMode = 3;
    device->nCalibHours = 24;
    device->nMeasMode = 1;
    device->nSpecular = 1;
    device->nGreenRun = 1;
    device->tCalibTime = 1650000000;
    device->dPortPlateSizeInchesAtCalibrate = 0.1875;
    device->nUserEnteredAbsWhiteValue = 1;
    device->tLoadWhiteTileTime = 1700000000;
    device->nCarouselMoveMS = 700;
    // Multiples of 1/8 need at most three decimals (for example 0.375), so they survive the
    // three-decimal text exactly and EXPECT_FLOAT_EQ holds.
    for (int i = 0; i < 148; ++i)
        device->fAbsWhiteSI[i] = static_cast<float>(i) / 8.0f;
    ASSERT_EQ(0, device->WriteSettingsFile());

    Corvane copy{Corvane::DefaultsOnly{}};
    CopyText(copy.szSettingsFile, device->szSettingsFile);
    CopyText(copy.szSettingsSection, "CONFIG");
    CopyText(copy.szCatalogNumber, kD8Catalog);
    ASSERT_EQ(0, copy.ReadSettingsFile());
    EXPECT_EQ(4, copy.nApertureSize);
    EXPECT_EQ(3, copy.nUVMode);
    EXPECT_EQ(24, copy.nCalibHours);
    EXPECT_EQ(1, copy.nMeasMode);
    EXPECT_EQ(1, copy.nSpecular);
    EXPECT_EQ(1, copy.nGreenRun);
    EXPECT_EQ(1650000000, copy.tCalibTime);
    EXPECT_DOUBLE_EQ(0.1875, copy.dPortPlateSizeInchesAtCalibrate);
    EXPECT_EQ(1, copy.nUserEnteredAbsWhiteValue);
    EXPECT_EQ(1700000000, copy.tLoadWhiteTileTime);
    EXPECT_EQ(700, copy.nCarouselMoveMS);
    for (int i = 0; i < 148; ++i)
        EXPECT_FLOAT_EQ(static_cast<float>(i) / 8.0f, copy.fAbsWhiteSI[i]) << i;
}

TEST_F(SettingsFile, CalibrationTimeKeepsItsLow32Bits)
{
    // Only the low 32 bits come back: 2^32 + 12345 reads as 12345.
    struct { int64_t written; int64_t read; } cases[] = {
        {1650000000, 1650000000},
        {(int64_t{1} << 32) + 12345, 12345},
        {0, 0},
    };
    for (const auto& c : cases) {
        device->tCalibTime = c.written;
        ASSERT_EQ(0, device->WriteSettingsFile());
        // Overwriting with 9 makes sure the value checked afterwards comes from the read, not from
        // the write.
        device->tCalibTime = 9;
        ASSERT_EQ(0, device->ReadSettingsFile());
        EXPECT_EQ(c.read, device->tCalibTime) << c.written;
    }
}

// ReadCalibTime(mode) returns the time stored under the key for that mode and the current catalog.
// It changes neither tCalibTime nor nSpecular, and a missing key gives 0.
TEST_F(SettingsFile, ReadCalibTimeLooksAtOneSpecularModeWithoutLoadingIt)
{
    SetFileText("[CONFIG]\r\nCalibTime_INC=1111\r\nCalibTime_EXC=2222\r\nCalibTime=3333\r\n");
    device->tCalibTime = 9;
    device->nSpecular = 0;
    EXPECT_EQ(1111, device->ReadCalibTime(1));
    EXPECT_EQ(2222, device->ReadCalibTime(0));
    CopyText(device->szCatalogNumber, k45Catalog);
    EXPECT_EQ(3333, device->ReadCalibTime(1));
    EXPECT_EQ(9, device->tCalibTime);
    EXPECT_EQ(0, device->nSpecular);
    SetFileText("[CONFIG]\r\n");
    EXPECT_EQ(0, device->ReadCalibTime(0));
}

TEST_F(SettingsFile, CorruptOrHugeFilesReadWithoutHarm)
{
    std::string garbage;
    for (int i = 0; i < 65536; ++i)
        garbage += static_cast<char>((i * 7919 + 13) & 0xFF);
    std::string megabyte(1 << 20, 'x');
    // A GreenData value of 300 000 commas and a 500 000-character Junk line come before UVMode, so
    // UVMode=0 is read only if the reader gets past both.
    std::string longLines = "[CONFIG]\r\nApertureSize=3\r\nGreenData=" + std::string(300000, ',') +
                            "4\r\nJunk=" + std::string(500000, 'j') + "\r\nUVMode=0\r\n";
    // Expected aperture and UV mode for each case. The defaults 2 and 1 appear where no readable
    // CONFIG key exists. The third case must still find ApertureSize=5 after a megabyte-long line.
    struct { std::string text; int aperture; int uvMode; } cases[] = {
        {garbage, 2, 1},
        {megabyte, 2, 1},
        {"[CONFIG]\r\n" + megabyte + "\r\nApertureSize=5\r\n", 5, 1},
        {longLines, 3, 0},
    };
    for (const auto& c : cases) {
        Disturb();
        SetFileText(c.text);
        ASSERT_EQ(0, device->ReadSettingsFile()) << c.text.size();
        EXPECT_EQ(c.aperture, device->nApertureSize) << c.text.size();
        EXPECT_EQ(c.uvMode, device->nUVMode) << c.text.size();
        // CalibHours never appears in these files, so it must come back as the default 8 every
        // time.
        EXPECT_EQ(8, device->nCalibHours) << c.text.size();
    }
}

TEST_F(SettingsFile, WithoutAFileNameNothingIsReadOrWritten)
{
    // With an empty path, reading and writing both return -1. The read leaves the fields alone (9
    // stays), and ReadCalibTime gives 0.
    device->szSettingsFile[0] = '\0';
    Disturb();
    EXPECT_EQ(-1, device->ReadSettingsFile());
    EXPECT_EQ(-1, device->WriteSettingsFile());
    EXPECT_EQ(9, device->nApertureSize);
    EXPECT_EQ(0, device->ReadCalibTime(0));
}

TEST_F(SettingsFile, WritingCreatesTheMissingFolderOfTheFile)
{
    // The "Calibration Files" subfolder does not exist yet, so the write must create it before the
    // file.
    UseFile(folder / "Calibration Files\\Corvane32_S1.CAL");
    ASSERT_EQ(0, device->WriteSettingsFile());
    EXPECT_NE(std::string::npos, FileText().find("ApertureSize=2\r\n"));
}

TEST_F(SettingsFile, WriteThatCannotReachTheFileFails)
{
    // A file stands where the settings folder should be.
    WriteWholeFile(folder / "blocked", "x");
    // The path runs through an ordinary file as if it were a folder, so the folder cannot be
    // created and the write returns -1.
    UseFile(folder / "blocked\\Corvane32.CAL");
    EXPECT_EQ(-1, device->WriteSettingsFile());
}

// ShowPortPlateWarning must show one exclamation message box with an OK button, owned by the
// window in hTargetWindow. A null owner is checked too.
TEST(SettingsPortPlate, WarningIsOwnedByTheHostWindow)
{
    HWND host = CreateWindowA("STATIC", "host", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(nullptr, host);
    // hTargetWindow is a shared global, so the earlier value is restored at the end.
    HWND previous = hTargetWindow;
    Corvane device{Corvane::DefaultsOnly{}};
    OperatorRobot robot;
    for (HWND target : {host, static_cast<HWND>(nullptr)}) {
        hTargetWindow = target;
        std::size_t before = robot.WindowCount();
        device.ShowPortPlateWarning();
        // The robot counts the open windows, so exactly one new window means the warning opened
        // one box.
        ASSERT_EQ(before + 1, robot.WindowCount());
        RobotWindow box = robot.Window(before);
        EXPECT_EQ("Corvane", box.caption);
        EXPECT_EQ("The port plate currently in device is not valid.\nPlease re-calibrate.", box.text);
        EXPECT_EQ(RobotIcon::Exclamation, box.icon) << RobotIconName(box.icon);
        EXPECT_EQ(std::vector<std::string>{"OK"}, box.buttons);
        EXPECT_EQ(target, box.owner);
    }
    hTargetWindow = previous;
    DestroyWindow(host);
}
