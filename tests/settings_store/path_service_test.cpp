// The host's path service as the driver calls it: a COM object of the prefix, answering the
// folder name from this process's environment, its registry configuration or its default.
#include <gtest/gtest.h>

#include "settings_store/settings_store_support.h"
#include "support/scratch_folder.h"

using namespace settings_store;

TEST(PathService, ProgIdNamesTheClass)
{
    ComApartment com;
    CLSID clsid{};
    // Both the versioned and the version-independent ProgID must resolve to the same class.
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"Corvane.PathService.1", &clsid));
    EXPECT_TRUE(IsEqualCLSID(CLSID_CorvanePathService, clsid));
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"Corvane.PathService", &clsid));
    EXPECT_TRUE(IsEqualCLSID(CLSID_CorvanePathService, clsid));
}

TEST(PathService, FourthSlotAnswersAFolderOrNone)
{
    ScratchFolder folder;
    ServiceFolder service;
    RegistryValue configured(HKEY_CURRENT_USER, kPathServiceConfigKey, "QLIDriver");
    ComApartment com;
    IUnknown* object = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_CorvanePathService, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_ICorvanePathService, reinterpret_cast<void**>(&object)));

    char appData[MAX_PATH] = {};
    // With neither the variable nor the registry value set, the service answers
    // %APPDATA%\Corvane\QLIDriver.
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
        // The out-pointer starts as a non-null junk value, so the checks below prove the service
        // writes null on S_FALSE rather than leaving it untouched.
        BSTR path = reinterpret_cast<BSTR>(1);
        EXPECT_EQ(c.result, CallFourthSlot(object, c.name, &path)) << c.path;
        EXPECT_EQ(c.path, Narrow(path));
        EXPECT_EQ(c.path.empty(), path == nullptr) << c.path;
        // Freeing a null BSTR does nothing, so every case can free unconditionally.
        SysFreeString(path);
    }
    // A null out-pointer is refused with E_POINTER before the name is looked at.
    EXPECT_EQ(E_POINTER, CallFourthSlot(object, L"QLIDriver", nullptr));
    object->Release();
}
