// The calibration directory with the real path service (registered by the "pathservice"
// fixture), the real registry of the prefix and real folders; and the settings flow of the
// driver object's constructor on top of it.
#include <gtest/gtest.h>

#include "instrument/corvane.h"
#include "instrument/text_copy.h"
#include "settings/calibration_directory.h"
#include "settings/path_service_ids.h"
#include "support/operator_robot.h"
#include "support/test_paths.h"
#include "unit/settings_test_folder.h"

#include <objbase.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Names the environment variable the path service reads for the QLIDriver folder.
const std::string kFolderVariable = std::string(kPathServiceEnvironmentPrefix) + "QLIDriver";
constexpr const char* kHostKeys[] = {"SOFTWARE\\Quillon International", "SOFTWARE\\Quillon"};

// Points the path service of this process at a folder ("" = no folder) and restores the
// variable afterwards. The environment is the process's own, so other tests are untouched.
class ServiceFolder {
public:
    // The default constructor takes its snapshot first, so the destructor restores the variable
    // even after Set.
    explicit ServiceFolder(const std::string& folder) : ServiceFolder() { Set(folder); }
    ServiceFolder()
    {
        char value[4096];
        DWORD length = GetEnvironmentVariableA(kFolderVariable.c_str(), value, sizeof value);
        // GetEnvironmentVariableA returns 0 both for an unset and for an empty variable. The last
        // error tells the two apart, so an empty variable is restored as empty rather than
        // removed.
        had_ = length > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        previous_.assign(value, length < sizeof value ? length : 0);
    }
    ~ServiceFolder() { SetEnvironmentVariableA(kFolderVariable.c_str(), had_ ? previous_.c_str() : nullptr); }
    void Set(const std::string& folder)
    {
        SetEnvironmentVariableA(kFolderVariable.c_str(), folder.empty() ? "<none>" : folder.c_str());
    }
    // Unlike Set(""), this lets the service fall back to its registry value.
    void Unset() { SetEnvironmentVariableA(kFolderVariable.c_str(), nullptr); }

private:
    bool had_ = false;
    std::string previous_;
};

// One registry value for the length of a test; the key and value are put back as found.
class RegistryValue {
public:
    RegistryValue(HKEY root, std::string subKey, std::string name)
        : root_(root), subKey_(std::move(subKey)), name_(std::move(name))
    {
        HKEY key = nullptr;
        // The first query gets the size and the second the bytes, keeping type and bytes for the
        // restore. The value is then removed so each test starts without it.
        keyExisted_ = RegOpenKeyExA(root_, subKey_.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (keyExisted_) {
            DWORD size = 0;
            if (RegQueryValueExA(key, name_.c_str(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
                bytes_.resize(size);
                valueExisted_ = RegQueryValueExA(key, name_.c_str(), nullptr, &type_, bytes_.data(),
                                                 &size) == ERROR_SUCCESS;
            }
            RegCloseKey(key);
        }
        Remove();
    }
    ~RegistryValue()
    {
        // Restores in one of three ways: an old value is written back, a value added to an
        // existing key is removed, or a key the test created is deleted with its tree.
        if (valueExisted_)
            Set(type_, bytes_.data(), static_cast<DWORD>(bytes_.size()));
        else if (keyExisted_)
            Remove();
        else
            RegDeleteTreeA(root_, subKey_.c_str());
    }

    void Set(DWORD type, const void* bytes, DWORD size)
    {
        HKEY key = nullptr;
        // Creates the key when it is missing, so a test can set a value under a key that did not
        // exist.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(root_, subKey_.c_str(), 0, nullptr, 0, KEY_WRITE,
                                                 nullptr, &key, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name_.c_str(), 0, type,
                                                static_cast<const BYTE*>(bytes), size));
        RegCloseKey(key);
    }
    // The size includes the terminating zero, which REG_SZ data carries.
    void SetText(const std::string& text) { Set(REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1)); }
    void Remove()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root_, subKey_.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, name_.c_str());
            RegCloseKey(key);
        }
    }

private:
    HKEY root_;
    std::string subKey_, name_;
    bool keyExisted_ = false, valueExisted_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> bytes_;
};

std::string SystemText(int code)
{
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address,
    // hence the cast and the LocalFree. An unknown code leaves text null and gives empty text.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                   reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result = text ? text : "";
    if (text)
        LocalFree(text);
    return result;
}

// A message box shows its text without the line end the system texts carry.
std::string WithoutLineEnd(std::string text)
{
    // For example, "Access is denied.\r\n" becomes "Access is denied.".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

bool IsDirectory(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string PathServiceDll() { return ExecutableDirectory() + "\\CorvanePathService.dll"; }

// Both host registry values removed for the test, restored afterwards.
struct NoHostRegistry {
    // Both values are removed on construction, so no calibration directory can come from the host
    // registry unless a test sets one.
    RegistryValue first{HKEY_LOCAL_MACHINE, kHostKeys[0], "CommonDir"};
    RegistryValue second{HKEY_LOCAL_MACHINE, kHostKeys[1], "CommonDir"};
};

class ComApartment {
public:
    // CoUninitialize runs only when CoInitialize succeeded, which includes S_FALSE on an already
    // initialised thread, so the count stays balanced.
    ComApartment() : result_(CoInitialize(nullptr)) {}
    ~ComApartment()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }

private:
    HRESULT result_;
};

using GetFolderPathSlot = HRESULT(STDMETHODCALLTYPE*)(void* self, BSTR name, BSTR* path);

// Calls the fourth slot of the object's table, as the driver does.
HRESULT CallFourthSlot(IUnknown* object, const wchar_t* name, BSTR* path)
{
    // A COM object's first pointer is its method table. Slots 0 to 2 are QueryInterface, AddRef
    // and Release, so index 3 is the interface's first own method.
    void** table = *reinterpret_cast<void***>(object);
    // A null name is passed as a null BSTR for the null-name case, and SysFreeString accepts null.
    BSTR text = name ? SysAllocString(name) : nullptr;
    HRESULT result = reinterpret_cast<GetFolderPathSlot>(table[3])(object, text, path);
    SysFreeString(text);
    return result;
}

std::string Narrow(BSTR text)
{
    std::string narrow;
    // Each wide character is cut to its low byte, which keeps ASCII paths intact. A null BSTR
    // gives empty text.
    for (UINT i = 0; text && i < SysStringLen(text); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

} // namespace

TEST(PathService, ProgIdNamesTheClass)
{
    ComApartment com;
    CLSID clsid{};
    // The versioned and the version-independent ProgID must both resolve to the same class id.
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"Corvane.PathService.1", &clsid));
    EXPECT_TRUE(IsEqualCLSID(CLSID_CorvanePathService, clsid));
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"Corvane.PathService", &clsid));
    EXPECT_TRUE(IsEqualCLSID(CLSID_CorvanePathService, clsid));
}

TEST(PathService, FourthSlotAnswersAFolderOrNone)
{
    SettingsTestFolder folder;
    ServiceFolder service;
    RegistryValue configured(HKEY_CURRENT_USER, kPathServiceConfigKey, "QLIDriver");
    ComApartment com;
    IUnknown* object = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_CorvanePathService, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_ICorvanePathService, reinterpret_cast<void**>(&object)));

    char appData[MAX_PATH] = {};
    GetEnvironmentVariableA("APPDATA", appData, MAX_PATH);
    struct {
        const char* environment;   // nullptr: unset
        const char* registry;      // nullptr: no value
        const wchar_t* name;
        HRESULT result;
        std::string path;          // "" : null BSTR
    } cases[] = {
        {"C:\\Host\\Data\\", nullptr, L"QLIDriver", S_OK, "C:\\Host\\Data\\"},
        {"C:\\Host\\Data", "C:\\Other", L"qlidriver", S_OK, "C:\\Host\\Data"},
        {"", "C:\\Other", L"QLIDriver", S_FALSE, ""},
        {nullptr, "<none>", L"QLIDriver", S_FALSE, ""},
        {nullptr, "C:\\Configured", L"QLIDriver", S_OK, "C:\\Configured"},
        {nullptr, "", L"QLIDriver", S_FALSE, ""},
        {nullptr, nullptr, L"QLIDriver", S_OK, std::string(appData) + "\\Corvane\\QLIDriver"},
        {"C:\\Host\\Data", nullptr, L"OtherFolder", S_FALSE, ""},
        {"C:\\Host\\Data", nullptr, nullptr, S_FALSE, ""},
    };
    for (const auto& c : cases) {
        if (c.environment)
            service.Set(c.environment);
        else
            service.Unset();
        if (c.registry)
            configured.SetText(c.registry);
        else
            configured.Remove();
        // A non-null sentinel proves the slot writes the out parameter in every case, writing null
        // when it gives no folder.
        BSTR path = reinterpret_cast<BSTR>(1);
        EXPECT_EQ(c.result, CallFourthSlot(object, c.name, &path)) << c.path;
        EXPECT_EQ(c.path, Narrow(path));
        EXPECT_EQ(c.path.empty(), path == nullptr) << c.path;
        SysFreeString(path);
    }
    // A null out pointer is refused with E_POINTER.
    EXPECT_EQ(E_POINTER, CallFourthSlot(object, L"QLIDriver", nullptr));
    object->Release();
}

TEST(CalibrationDirectory, ServiceFolderIsCreatedAndGetsCalibrationFiles)
{
    SettingsTestFolder folder;
    // One, no or two trailing separators give the same directory, since bare strips them all.
    // "\four\Data\\" becomes "...\four\Data", and the result is that plus "\Calibration Files\".
    for (const char* tail : {"\\one\\two\\Data\\", "\\three\\Data", "\\four\\Data\\\\"}) {
        std::string data = folder.Path() + tail;
        std::string bare = data.substr(0, data.find_last_not_of('\\') + 1);
        ServiceFolder service(data);
        std::string directory;
        EXPECT_EQ(1, GetCalibrationDirectory(directory)) << tail;
        EXPECT_EQ(bare + "\\Calibration Files\\", directory);
        // The service folder is created, but Calibration Files below it is only named, not made.
        EXPECT_TRUE(IsDirectory(bare)) << bare;
        EXPECT_FALSE(IsDirectory(bare + "\\Calibration Files")) << bare;
    }
}

TEST(CalibrationDirectory, HostDriverFolderTellsWhetherTheServiceGaveOne)
{
    SettingsTestFolder folder;
    ServiceFolder service(folder / "Data");
    std::string given;
    // 0 means the service gave a folder and 1 that it gave none, with empty text. Any other value
    // is a system error code.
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
    std::string exactly200(200, 'x');
    std::string tooLong(260, 'y');
    DWORD number = 7;
    struct Value {
        DWORD type;
        std::string bytes;   // empty type 0: no value
    };
    // Text values carry their terminator explicitly, so the unterminated case can leave it out.
    auto text = [](const std::string& t) { return Value{REG_SZ, t + std::string(1, '\0')}; };
    Value none{0, ""};
    Value dword{REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
    // The first host key wins when it holds text, and a separator is added unless present. A
    // number there falls through to the second key, while empty text stops with an empty directory
    // and result 1. 199 characters plus the terminator fit in 200 bytes, 200 unterminated bytes
    // give 0, and 261 bytes fall through to the second key.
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
        // Every case overwrites or removes both values, so nothing from the previous case remains.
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

TEST(CalibrationDirectory, FolderThatCannotBeCreatedShowsTheSystemText)
{
    SettingsTestFolder folder;
    // A file named blocked stops a folder of that name, or any folder below it, from being made.
    WriteWholeFile(folder / "blocked", "x");
    NoHostRegistry registry;
    OperatorRobot robot;
    for (const std::string& unmakeable : {folder / "blocked", folder / "blocked\\sub\\Data"}) {
        ServiceFolder service(unmakeable);
        std::size_t before = robot.WindowCount();
        std::string folderText;
        int code = GetHostDriverFolder(folderText);
        // The result is the system error code, whose system text is what the Error box shows.
        EXPECT_NE(0, code) << unmakeable;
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
        // The same failure comes back as 0 with the folder text and shows a second box.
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
    ServiceFolder service("C:\\Never\\Used");
    NoHostRegistry registry;
    registry.first.SetText("D:\\Common");

    // Once unregistered, creating the service object fails, so the environment folder is never
    // read and the registry value is used. Re-registering comes before any result is checked, so a
    // failing check cannot leave the server unregistered.
    ASSERT_EQ(S_OK, unregister());
    std::string folder, directory;
    int hostResult = GetHostDriverFolder(folder);
    int directoryResult = GetCalibrationDirectory(directory);
    ASSERT_EQ(S_OK, reregister());
    FreeLibrary(server);

    EXPECT_EQ(1, hostResult);
    EXPECT_EQ("", folder);
    EXPECT_EQ(1, directoryResult);
    EXPECT_EQ("D:\\Common\\", directory);
}

TEST(CalibrationDirectory, CallerInAnotherApartmentKeepsItsCom)
{
    SettingsTestFolder folder;
    ServiceFolder service(folder / "Data");
    int result = -1;
    HRESULT afterwards = E_FAIL;
    std::thread caller([&] {
        ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        std::string given;
        result = GetHostDriverFolder(given);
        // Still initialised as before: a second initialisation only counts up.
        afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(afterwards))
            CoUninitialize();
        CoUninitialize();
    });
    caller.join();
    EXPECT_EQ(1, result);
    // S_FALSE means the thread was still in the same multithreaded apartment. Had the call
    // uninitialised COM, this would be S_OK, and had it changed the model, RPC_E_CHANGED_MODE.
    EXPECT_EQ(S_FALSE, afterwards);
}

TEST(DirectoryTree, CreatesMissingLevelsAndAcceptsExistingFolders)
{
    SettingsTestFolder folder;
    std::string deep = folder / "a\\b\\c\\d";
    // A trailing separator is accepted and each missing level from a to d is made. Repeating the
    // call on folders that exist also returns 0.
    EXPECT_EQ(0, CreateDirectoryTree(deep + "\\", nullptr));
    for (const char* level : {"a", "a\\b", "a\\b\\c", "a\\b\\c\\d"})
        EXPECT_TRUE(IsDirectory(folder / level)) << level;
    EXPECT_EQ(0, CreateDirectoryTree(deep, nullptr));
    EXPECT_EQ(0, CreateDirectoryTree(folder.Path(), nullptr));
}

TEST(DirectoryTree, FailuresGiveTheSystemCode)
{
    SettingsTestFolder folder;
    WriteWholeFile(folder / "file", "x");
    // A file in the way gives ERROR_ALREADY_EXISTS and a path below a file some nonzero code. An
    // empty path or one of separators only gives ERROR_PATH_NOT_FOUND.
    struct { std::string path; int code; } cases[] = {
        {folder / "file", ERROR_ALREADY_EXISTS},
        {folder / "file\\below", -1},   // any failure
        {"", ERROR_PATH_NOT_FOUND},
        {"\\\\\\", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        int code = CreateDirectoryTree(c.path, nullptr);
        if (c.code < 0)
            EXPECT_NE(0, code) << c.path;
        else
            EXPECT_EQ(c.code, code) << c.path;
    }
}

namespace {

class SettingsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the device is built, so anything it takes from the calibration directory
        // points into the scratch folder.
        service.Set(folder / "Host\\Data");
        // Kept without a trailing separator, so file names are joined with a backslash.
        calibrationFiles = folder / "Host\\Data\\Calibration Files";
        device.reset(new Corvane(Corvane::DefaultsOnly{}));
        CopyText(device->szCatalogNumber, "7070");   // d/8: the key follows the specular mode
    }

    SettingsTestFolder folder;
    ServiceFolder service;
    std::string calibrationFiles;
    std::unique_ptr<Corvane> device;
};

} // namespace

TEST_F(SettingsFlow, FileNameCarriesTheSerialNumberOnceKnown)
{
    // Without a serial number the shared name is used. Once szDeviceSerialNumber is set, a new
    // call appends it as "_S42".
    EXPECT_EQ(device->szSettingsFile, device->MakeSettingsFilename());
    EXPECT_EQ(calibrationFiles + "\\Corvane32.CAL", device->szSettingsFile);
    EXPECT_STREQ("CONFIG", device->szSettingsSection);
    CopyText(device->szDeviceSerialNumber, "S42");
    device->MakeSettingsFilename();
    EXPECT_EQ(calibrationFiles + "\\Corvane32_S42.CAL", device->szSettingsFile);
}

TEST_F(SettingsFlow, WithoutADirectoryTheFileIsInTheCurrentDirectory)
{
    service.Set("");
    NoHostRegistry registry;
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    // The current directory moves to the scratch folder and back, so the file lands there, while
    // the stored name stays a full path.
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    device->MakeSettingsFilename();
    EXPECT_EQ(0, device->WriteSettingsFile());
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(folder / "Corvane32.CAL", device->szSettingsFile);
    EXPECT_TRUE(FileExists(folder / "Corvane32.CAL"));
}

TEST_F(SettingsFlow, FolderThatCannotBeMadeLeavesTheCurrentDirectory)
{
    // Longer than the system allows for a folder: the service's folder is refused.
    service.Set(folder / (std::string(200, 'L') + "\\" + std::string(200, 'M')));
    NoHostRegistry registry;
    OperatorRobot robot;
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    device->MakeSettingsFilename();
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(folder / "Corvane32.CAL", device->szSettingsFile);
    // Exactly one Error box: the failure is shown once, and the name falls back to the current
    // directory.
    ASSERT_EQ(1u, robot.WindowCount());
    EXPECT_EQ("Error", robot.Window(0).caption);
}

TEST_F(SettingsFlow, NewInstrumentFileIsSeededFromTheSharedFile)
{
    ASSERT_EQ(0, CreateDirectoryTree(calibrationFiles, nullptr));
    WriteWholeFile(calibrationFiles + "\\Corvane32.CAL",
                   "[CONFIG]\r\nApertureSize=5\r\nSpecular=1\r\nCalibHours=24\r\nCalibTime_INC=777\r\n"
                   "GreenData=1,2,3\r\n");
    device->MakeSettingsFilename();
    // Reading the shared file gives Specular 1 and takes the time from CalibTime_INC.
    ASSERT_EQ(0, device->ReadSettingsFile());
    EXPECT_EQ(1, device->nSpecular);
    EXPECT_EQ(777, device->tCalibTime);

    CopyText(device->szDeviceSerialNumber, "S42");
    // With no instrument file yet, switching seeds one from the shared values. It keeps aperture
    // and GreenData but resets specular mode to 0, hours to 8 and time to 0, then writes
    // CalibTime_EXC and three-decimal numbers.
    EXPECT_EQ(0, device->SwitchToInstrumentSettings());
    EXPECT_EQ(calibrationFiles + "\\Corvane32_S42.CAL", device->szSettingsFile);
    EXPECT_EQ(0, device->nSpecular);
    EXPECT_EQ(8, device->nCalibHours);
    EXPECT_EQ(0, device->tCalibTime);
    EXPECT_EQ(5, device->nApertureSize);
    EXPECT_FLOAT_EQ(3.0f, device->fGreenData[2]);
    std::string written = ReadWholeFile(device->szSettingsFile);
    for (const char* line : {"ApertureSize=5\r\n", "Specular=0\r\n", "CalibHours=8\r\n",
                             "CalibTime_EXC=0\r\n", "GreenData=1.000,2.000,3.000,0.000,"})
        EXPECT_NE(std::string::npos, written.find(line)) << line;
}

TEST_F(SettingsFlow, ExistingInstrumentFileKeepsItsOwnSettings)
{
    ASSERT_EQ(0, CreateDirectoryTree(calibrationFiles, nullptr));
    std::string shared = "[CONFIG]\r\nApertureSize=5\r\nAbsWhiteSE=0.5,0.5\r\n";
    WriteWholeFile(calibrationFiles + "\\Corvane32.CAL", shared);
    WriteWholeFile(calibrationFiles + "\\Corvane32_S42.CAL",
                   "[CONFIG]\r\nApertureSize=3\r\nSpecular=1\r\nCalibHours=12\r\nCalibTime_INC=123\r\n"
                   "AbsWhiteSE=0.9,0.8\r\n");
    device->MakeSettingsFilename();
    ASSERT_EQ(0, device->ReadSettingsFile());
    CopyText(device->szDeviceSerialNumber, "S42");
    // An existing instrument file is read instead of seeded. All its values win, and the shared
    // file stays byte for byte as written.
    EXPECT_EQ(0, device->SwitchToInstrumentSettings());
    EXPECT_EQ(3, device->nApertureSize);
    EXPECT_EQ(1, device->nSpecular);
    EXPECT_EQ(12, device->nCalibHours);
    EXPECT_EQ(123, device->tCalibTime);
    EXPECT_FLOAT_EQ(0.9f, device->fAbsWhiteSE[0]);
    EXPECT_FLOAT_EQ(0.8f, device->fAbsWhiteSE[1]);
    EXPECT_NE(std::string::npos, ReadWholeFile(device->szSettingsFile).find("ApertureSize=3\r\n"));
    EXPECT_EQ(shared, ReadWholeFile(calibrationFiles + "\\Corvane32.CAL"));
}
