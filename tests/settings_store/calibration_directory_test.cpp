// The calibration directory with the real path service, the real registry of the prefix and
// real folders.
#include <gtest/gtest.h>

#include "settings/calibration_directory.h"
#include "support/operator_robot.h"

#include <thread>

#include "settings_store/settings_store_support.h"
#include "support/scratch_folder.h"

using namespace settings_store;

TEST(CalibrationDirectory, ServiceFolderIsCreatedAndGetsCalibrationFiles)
{
    ScratchFolder folder;
    for (const char* tail : {"\\one\\two\\Data\\", "\\three\\Data", "\\four\\Data\\\\"}) {
        std::string data = folder.Path() + tail;
        // Trailing separators are cut off, so "\four\Data\\" gives bare ".../four\Data", and the
        // expected directory carries exactly one separator before "Calibration Files".
        std::string bare = data.substr(0, data.find_last_not_of('\\') + 1);
        ServiceFolder service(data);
        std::string directory;
        EXPECT_EQ(1, GetCalibrationDirectory(directory)) << tail;
        EXPECT_EQ(bare + "\\Calibration Files\\", directory);
        EXPECT_TRUE(IsDirectory(bare)) << bare;
        // The data folder has to exist afterwards, but the Calibration Files folder inside it is
        // named only, not created.
        EXPECT_FALSE(IsDirectory(bare + "\\Calibration Files")) << bare;
    }
}

TEST(CalibrationDirectory, HostDriverFolderTellsWhetherTheServiceGaveOne)
{
    ScratchFolder folder;
    ServiceFolder service(folder / "Data");
    std::string given;
    EXPECT_EQ(0, GetHostDriverFolder(given));
    EXPECT_EQ(folder / "Data", given);

    service.Set("");
    std::string none;
    EXPECT_EQ(1, GetHostDriverFolder(none));
    EXPECT_EQ("", none);
}

TEST(CalibrationDirectory, RegistryIsUsedWhenTheServiceGivesNoFolder)
{
    ServiceFolder service("");
    NoHostRegistry registry;
    // 200 bytes is the limit the cases probe: 199 characters plus the terminator fit exactly,
    // while 200 characters without a terminator leave no room for one.
    std::string exactly200(200, 'x');
    std::string tooLong(260, 'y');
    DWORD number = 7;
    struct Value {
        DWORD type;
        std::string bytes;   // empty type 0: no value
    };
    // Appends the terminator that registry strings are stored with, so "D:\Common" takes 10 bytes.
    auto text = [](const std::string& t) { return Value{REG_SZ, t + std::string(1, '\0')}; };
    Value none{0, ""};
    Value dword{REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
    // Each case sets or removes both host values and states the expected return code and
    // directory. An empty but present first value stops the search with 1 and "", while a DWORD
    // first value or one of 260 characters falls through to the second.
    struct {
        const char* what;
        Value first, second;
        int result;
        std::string directory;
    } cases[] = {
        {"first", text("D:\\Common"), none, 1, "D:\\Common\\"},
        {"first with separator", text("D:\\Common\\"), none, 1, "D:\\Common\\"},
        {"only second", none, text("E:\\Second"), 1, "E:\\Second\\"},
        {"both", text("D:\\Common"), text("E:\\Second"), 1, "D:\\Common\\"},
        {"empty first", text(""), text("E:\\Second"), 1, ""},
        {"number first", dword, text("E:\\Second"), 1, "E:\\Second\\"},
        {"200 bytes unterminated", Value{REG_SZ, exactly200}, none, 0, ""},   // no room left for the end
        {"199 characters", text(exactly200.substr(1)), none, 1, exactly200.substr(1) + "\\"},
        {"beyond 200 bytes", text(tooLong), text("E:\\Second"), 1, "E:\\Second\\"},
        {"none", none, none, 0, ""},
    };
    for (const auto& c : cases) {
        // Both values are rewritten on every case, so nothing from an earlier case carries over;
        // type 0 means the value is removed.
        RegistryValue* values[] = {&registry.first, &registry.second};
        const Value* wanted[] = {&c.first, &c.second};
        for (int i = 0; i < 2; ++i) {
            if (wanted[i]->type)
                values[i]->Set(wanted[i]->type, wanted[i]->bytes.data(), static_cast<DWORD>(wanted[i]->bytes.size()));
            else
                values[i]->Remove();
        }
        std::string directory;
        EXPECT_EQ(c.result, GetCalibrationDirectory(directory)) << c.what;
        EXPECT_EQ(c.directory, directory) << c.what;
    }
}

#ifdef _WIN64
// A 64-bit host writes its key in the registry's 64-bit view, a 32-bit host in the 32-bit view.
// The 64-bit driver reads the 64-bit view first, both keys, and then the 32-bit view, so that a
// computer set up for a 32-bit host keeps its folder when a 64-bit host arrives.
TEST(CalibrationDirectory, SixtyFourBitDriverReadsThe32BitHostsKeyAfterItsOwn)
{
    ServiceFolder service("");
    NoHostRegistry registry;
    struct {
        const char* what;
        RegistryValue* set[2];
        std::string directory;
    } cases[] = {
        {"only the 32-bit host's key", {&registry.firstOf32BitHost, nullptr}, "E:\\Host32\\"},
        {"only the 32-bit host's second key", {&registry.secondOf32BitHost, nullptr}, "E:\\Host32\\"},
        {"both hosts' keys", {&registry.firstOf32BitHost, &registry.first}, "D:\\Host64\\"},
        {"the 64-bit host's second key before the 32-bit host's first", {&registry.firstOf32BitHost, &registry.second},
         "D:\\Host64\\"},
        {"only the 64-bit host's key", {&registry.first, nullptr}, "D:\\Host64\\"},
    };
    // All four values are removed before each case, so only the listed keys are present.
    RegistryValue* all[] = {&registry.first, &registry.second, &registry.firstOf32BitHost, &registry.secondOf32BitHost};
    for (const auto& c : cases) {
        for (RegistryValue* value : all)
            value->Remove();
        for (RegistryValue* value : c.set) {
            if (value)
                value->SetText(value == &registry.first || value == &registry.second ? "D:\\Host64" : "E:\\Host32");
        }
        std::string directory;
        EXPECT_EQ(1, GetCalibrationDirectory(directory)) << c.what;
        EXPECT_EQ(c.directory, directory) << c.what;
    }
}
#endif

TEST(CalibrationDirectory, FolderThatCannotBeCreatedShowsTheSystemText)
{
    ScratchFolder folder;
    // A plain file named "blocked" makes folder creation fail both for that path itself and for
    // any folder beneath it.
    WriteWholeFile(folder / "blocked", "x");
    NoHostRegistry registry;
    OperatorRobot robot;
    for (const std::string& unmakeable : {folder / "blocked", folder / "blocked\\sub\\Data"}) {
        ServiceFolder service(unmakeable);
        // Boxes from earlier iterations stay counted, so the count is taken per iteration.
        std::size_t before = robot.WindowCount();
        std::string folderText;
        int code = GetHostDriverFolder(folderText);
        EXPECT_NE(0, code) << unmakeable;
        // The code is neither 0 nor 1 but a system error code, and its FormatMessage text is what
        // the box must show.
        EXPECT_NE(1, code) << unmakeable;
        EXPECT_EQ(unmakeable, folderText);
        ASSERT_EQ(before + 1, robot.WindowCount()) << unmakeable;
        RobotWindow box = robot.Window(before);
        EXPECT_EQ("Error", box.caption);
        EXPECT_FALSE(SystemText(code).empty()) << code;
        EXPECT_EQ(WithoutLineEnd(SystemText(code)), WithoutLineEnd(box.text)) << code;
        EXPECT_EQ(RobotIcon::Information, box.icon) << RobotIconName(box.icon);
        EXPECT_EQ(nullptr, box.owner);

        std::string directory;
        // The failing folder is returned unchanged, without "\Calibration Files\" added, and a
        // second box appears.
        EXPECT_EQ(0, GetCalibrationDirectory(directory));
        EXPECT_EQ(unmakeable, directory);
        EXPECT_EQ(before + 2, robot.WindowCount());
    }
}

TEST(CalibrationDirectory, ServiceUnavailableFallsBackToTheRegistry)
{
    HMODULE server = LoadLibraryA(PathServiceDll().c_str());
    ASSERT_NE(nullptr, server);
    auto unregister = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(server, "DllUnregisterServer"));
    auto reregister = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(server, "DllRegisterServer"));
    ASSERT_TRUE(unregister && reregister);
    // This folder must not show up in either result: once the class is unregistered, only the
    // registry can answer.
    ServiceFolder service("C:\\Never\\Used");
    NoHostRegistry registry;
    registry.first.SetText("D:\\Common");

    ASSERT_EQ(S_OK, unregister());
    std::string folder, directory;
    int hostResult = GetHostDriverFolder(folder);
    int directoryResult = GetCalibrationDirectory(directory);
    // The class is registered again before any expectation runs, so a failing check cannot leave
    // later tests without the service.
    ASSERT_EQ(S_OK, reregister());
    FreeLibrary(server);

    EXPECT_EQ(1, hostResult);
    EXPECT_EQ("", folder);
    EXPECT_EQ(1, directoryResult);
    EXPECT_EQ("D:\\Common\\", directory);
}

TEST(CalibrationDirectory, CallerInAnotherApartmentKeepsItsCom)
{
    ScratchFolder folder;
    ServiceFolder service(folder / "Data");
    int result = -1;
    HRESULT afterwards = E_FAIL;
    std::thread caller([&] {
        ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        std::string given;
        result = GetHostDriverFolder(given);
        // Still initialised as before: a second initialisation only counts up.
        afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // S_FALSE counts as success and adds a reference, which is balanced here; the next line
        // balances the first initialization.
        if (SUCCEEDED(afterwards))
            CoUninitialize();
        CoUninitialize();
    });
    caller.join();
    EXPECT_EQ(1, result);
    EXPECT_EQ(S_FALSE, afterwards);
}
