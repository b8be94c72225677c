// Where the driver takes the communication library from: beside itself first, the folder a
// host names with SetDllDirectory and the PATH as before, and never the current directory,
// where a library planted beside a document would otherwise run inside the host.
#include "instrument_fixture.h"
#include "support/log_reader.h"
#include "support/test_paths.h"

#include <algorithm>

namespace {

// A path as Windows compares them: case and the kind of slash do not count.
std::string Comparable(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    return path;
}

std::string LoadedLibraryPath()
{
    HMODULE library = GetModuleHandleA("KVXCommunication.dll");
    char path[MAX_PATH] = "";
    DWORD n = library ? GetModuleFileNameA(library, path, sizeof path) : 0;
    return Comparable(std::string(path, n));
}

class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& folder)
    {
        GetCurrentDirectoryA(sizeof earlier_, earlier_);
        SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentDirectory() { SetCurrentDirectoryA(earlier_); }

private:
    char earlier_[MAX_PATH] = "";
};

bool CopyInto(const std::string& file, const ScratchFolder& folder, const char* name)
{
    return CopyFileA(file.c_str(), (folder / name).c_str(), FALSE) != 0;
}

} // namespace

// The library pins itself once loaded, so each row runs in a process of its own.
enum class LibraryPlace { BesideTheDriver, OnlyInTheCurrentDirectory, InTheHostsDllDirectory, OnThePath };

class CommLibraryLocation : public InstrumentTest, public ::testing::WithParamInterface<LibraryPlace> {};

TEST_P(CommLibraryLocation, BesideTheDriverFirstAndNeverTheCurrentDirectory)
{
    LogEnvironment log("1");
    StartEmulator();
    // The current directory is a document folder with a planted library (one that the driver
    // would refuse with a box of its own).
    ScratchFolder documents("documents");
    ASSERT_TRUE(CopyInto(std::string(CORVANE_INCOMPLETE_LIBRARY_DIR) + "\\KVXCommunication.dll", documents,
                         "KVXCommunication.dll"));
    CurrentDirectory current(documents.Path());
    // A driver installed in a folder of its own with the library beside it.
    ScratchFolder installed("driver-folder");
    ASSERT_TRUE(CopyInto(ExecutableDirectory() + "\\Corvane32.dll", installed, "Corvane32.dll"));
    ASSERT_TRUE(CopyInto(std::string(CORVANE_BIN_DIR) + "\\KVXCommunication.dll", installed, "KVXCommunication.dll"));
    // With the library's process of its own beside it, as the kit ships the driver.
    ASSERT_TRUE(CopyInto(ExecutableDirectory() + "\\CorvaneKvxBridge32.exe", installed, "CorvaneKvxBridge32.exe"));
    // The library taken is loaded into this process, unless its surrogate process runs it.
    char surrogate[8] = "";
    const bool inSurrogate = GetEnvironmentVariableA("CVNKvxSurrogate", surrogate, sizeof surrogate) == 1 &&
                             surrogate[0] == '1';

    const std::string hostFolder = ExecutableDirectory();   // no library here
    struct {
        LibraryPlace place;
        std::string driverFolder;
        const char* dllDirectory;
        const char* pathFolder;   // put first on PATH
        int32_t opened;
        std::string library;   // empty: none loaded, the driver says so
    } cases[] = {
        {LibraryPlace::BesideTheDriver, installed.Path(), nullptr, nullptr, 1, installed / "KVXCommunication.dll"},
        // "." on PATH names the current directory too.
        {LibraryPlace::OnlyInTheCurrentDirectory, hostFolder, nullptr, ".", 0, ""},
        {LibraryPlace::InTheHostsDllDirectory, hostFolder, CORVANE_BIN_DIR, nullptr, 1,
         std::string(CORVANE_BIN_DIR) + "\\KVXCommunication.dll"},
        {LibraryPlace::OnThePath, hostFolder, nullptr, CORVANE_BIN_DIR, 1,
         std::string(CORVANE_BIN_DIR) + "\\KVXCommunication.dll"},
    };
    for (const auto& c : cases) {
        if (c.place != GetParam())
            continue;
        if (c.pathFolder) {
            char path[32767] = "";
            GetEnvironmentVariableA("PATH", path, sizeof path);
            env_.Set("PATH", std::string(c.pathFolder) + ";" + path);
        }
        DriverHost host(c.driverFolder + "\\Corvane32.dll", c.dllDirectory);
        InitBuffers buffers;
        EXPECT_EQ(c.opened, CallInitialize(host, buffers));
        EXPECT_EQ(inSurrogate ? std::string() : Comparable(c.library), LoadedLibraryPath());
        if (c.library.empty()) {
            ASSERT_EQ(1u, robot_.WindowCount());
            EXPECT_EQ("Unable to locate 'KVXCommunication.dll' - unable to continue.", robot_.Window(0).text);
        } else {
            // The log names the file and the way it was reached.
            std::string way = inSurrogate ? "KVXCommunication.dll in its own process, from " + c.library
                                          : "KVXCommunication.dll loaded from " + c.library + ", in the driver's process";
            EXPECT_NE(std::string::npos, Comparable(log.ReadLog()).find(Comparable(way))) << way;
        }
        EXPECT_EQ(1, host.spClose());
    }
}

INSTANTIATE_TEST_SUITE_P(Places, CommLibraryLocation,
                         ::testing::Values(LibraryPlace::BesideTheDriver, LibraryPlace::OnlyInTheCurrentDirectory,
                                           LibraryPlace::InTheHostsDllDirectory, LibraryPlace::OnThePath),
                         [](const ::testing::TestParamInfo<LibraryPlace>& info) {
                             switch (info.param) {
                             case LibraryPlace::BesideTheDriver: return std::string("BesideTheDriver");
                             case LibraryPlace::OnlyInTheCurrentDirectory: return std::string("OnlyInTheCurrentDirectory");
                             case LibraryPlace::InTheHostsDllDirectory: return std::string("InTheHostsDllDirectory");
                             default: return std::string("OnThePath");
                             }
                         });

#ifdef _WIN64
// A 64-bit driver reads the machine of the library it finds before it loads it: the maker's
// 32-bit library, found first beside the driver, runs in the 32-bit surrogate beside the
// driver, never in the host's process, and no 64-bit library of a later folder (here the one
// in the host's DLL directory) is taken in its place.
class CommLibraryMachine : public InstrumentTest {};

TEST_F(CommLibraryMachine, A32BitLibraryRunsInTheSurrogate)
{
    LogEnvironment log("1");
    StartEmulator("--serial CV100234");
    ScratchFolder installed("driver-folder");
    for (const char* file : {"Corvane32.dll", "CorvaneKvxBridge32.exe"})
        ASSERT_TRUE(CopyInto(ExecutableDirectory() + "\\" + file, installed, file)) << file;
    ASSERT_TRUE(CopyInto(std::string(CORVANE_X86_BIN_DIR) + "\\KVXCommunication.dll", installed, "KVXCommunication.dll"))
        << "the 32-bit build's library, " CORVANE_X86_BIN_DIR;

    DriverHost host(installed / "Corvane32.dll", CORVANE_BIN_DIR);
    InitBuffers buffers;
    EXPECT_EQ(1, CallInitialize(host, buffers));
    EXPECT_STREQ("CV100234", buffers.serial);
    EXPECT_EQ("", LoadedLibraryPath());
    EXPECT_EQ(0u, robot_.WindowCount());
    EXPECT_NE(std::string::npos,
              Comparable(log.ReadLog())
                  .find(Comparable("KVXCommunication.dll in its own process, from " + (installed / "KVXCommunication.dll") +
                                   " (32-bit)")))
        << log.ReadLog();
    EXPECT_EQ(1, host.spClose());
}
#endif
