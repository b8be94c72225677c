// The version resource of every file a host developer receives: the project's version, the
// maker, and the file's own name, as Windows' file properties show them.
#include <gtest/gtest.h>
#include <windows.h>

#include "file_version.h"
#include "instrument_fixture.h"

#include <string>
#include <vector>

namespace {

// A text of the file's version resource, in the first language it names; empty without one.
std::string VersionText(const std::string& path, const char* name)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    std::vector<char> data(size ? size : 1);
    if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, data.data()))
        return std::string();
    WORD* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
        length < 2 * sizeof(WORD))
        return std::string();
    char key[128];
    wsprintfA(key, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
    char* text = nullptr;
    if (!VerQueryValueA(data.data(), key, reinterpret_cast<void**>(&text), &length) || !text)
        return std::string();
    return text;
}

const char* const kShippedFiles[] = {"Corvane32.dll", "KVXCommunication.dll", "corvane_Simulation.exe",
                                     "corvane_usbdevice.exe", "corvane-simctl.exe", "CorvanePathService.dll",
                                     "Corvane32_de.dll", "Corvane32_fr.dll"};

} // namespace

TEST(VersionResource, EveryShippedFileCarriesTheProjectVersionAndItsOwnName)
{
    for (const char* file : kShippedFiles) {
        std::string path = BinProgram(file);
        SCOPED_TRACE(path);
        EXPECT_EQ(CORVANE_PROJECT_VERSION, FileVersionOf(path));
        EXPECT_EQ(CORVANE_PROJECT_VERSION, VersionText(path, "FileVersion"));
        EXPECT_EQ(CORVANE_PROJECT_VERSION, VersionText(path, "ProductVersion"));
        EXPECT_EQ("KVX-Velmont", VersionText(path, "CompanyName"));
        EXPECT_EQ("Corvane32", VersionText(path, "ProductName"));
        EXPECT_EQ(file, VersionText(path, "OriginalFilename"));
        EXPECT_NE("", VersionText(path, "FileDescription"));
    }
}

TEST(VersionResource, TheSimulatorsCommunicationLibrarySaysItIsNotTheMakers)
{
    // It has the file name of the instrument maker's library; its properties tell them apart.
    std::string path = BinProgram("KVXCommunication.dll");
    EXPECT_NE(std::string::npos, VersionText(path, "FileDescription").find("simulator")) << path;
    EXPECT_NE(std::string::npos, VersionText(path, "Comments").find("not the instrument maker's")) << path;
}

TEST(VersionResource, AFileWithoutOneHasNoVersion)
{
    // The host tests themselves carry none: the reader says so instead of inventing one.
    char self[MAX_PATH] = "";
    ASSERT_NE(0u, GetModuleFileNameA(nullptr, self, MAX_PATH));
    EXPECT_EQ("", FileVersionOf(self));
    EXPECT_EQ("", FileVersionOf(BinProgram("no-such-file.dll")));
}
