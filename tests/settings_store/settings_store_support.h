// Helpers of the settings store's tests: the path service's folder for this process, registry
// values put back as found, a COM apartment, and calls into the path service's table.
#pragma once
#include <windows.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "path_service_ids.h"
#include "support/scratch_folder.h"
#include "support/test_paths.h"

namespace settings_store {

inline const std::string kFolderVariable = std::string(kPathServiceEnvironmentPrefix) + "QLIDriver";
inline constexpr const char* kHostKeys[] = {"SOFTWARE\\Quillon International", "SOFTWARE\\Quillon"};

// Points the path service of this process at a folder ("" = no folder) and restores the
// variable afterwards. The environment is the process's own, so other tests are untouched.
class ServiceFolder {
public:
    explicit ServiceFolder(const std::string& folder) : ServiceFolder() { Set(folder); }
    ServiceFolder()
    {
        char value[4096];
        DWORD length = GetEnvironmentVariableA(kFolderVariable.c_str(), value, sizeof value);
        had_ = length > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        previous_.assign(value, length < sizeof value ? length : 0);
    }
    ~ServiceFolder() { SetEnvironmentVariableA(kFolderVariable.c_str(), had_ ? previous_.c_str() : nullptr); }
    void Set(const std::string& folder)
    {
        SetEnvironmentVariableA(kFolderVariable.c_str(), folder.empty() ? "<none>" : folder.c_str());
    }
    void Unset() { SetEnvironmentVariableA(kFolderVariable.c_str(), nullptr); }

private:
    bool had_ = false;
    std::string previous_;
};

// One registry value for the length of a test, in one of the registry's views (0: this
// program's own); the key and value are put back as found.
class RegistryValue {
public:
    RegistryValue(HKEY root, std::string subKey, std::string name, REGSAM view = 0)
        : root_(root), subKey_(std::move(subKey)), name_(std::move(name)), view_(view)
    {
        HKEY key = nullptr;
        keyExisted_ = RegOpenKeyExA(root_, subKey_.c_str(), 0, KEY_READ | view_, &key) == ERROR_SUCCESS;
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
        if (valueExisted_)
            Set(type_, bytes_.data(), static_cast<DWORD>(bytes_.size()));
        else if (keyExisted_)
            Remove();
        else
            DeleteKey();
    }

    void Set(DWORD type, const void* bytes, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(root_, subKey_.c_str(), 0, nullptr, 0, KEY_WRITE | view_,
                                                 nullptr, &key, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name_.c_str(), 0, type,
                                                static_cast<const BYTE*>(bytes), size));
        RegCloseKey(key);
    }
    void SetText(const std::string& text) { Set(REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1)); }
    void Remove()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root_, subKey_.c_str(), 0, KEY_SET_VALUE | view_, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, name_.c_str());
            RegCloseKey(key);
        }
    }

private:
    // The key this object created, through its parent opened in the same view.
    void DeleteKey()
    {
        std::string::size_type slash = subKey_.find_last_of('\\');
        HKEY parent = root_;
        if (slash != std::string::npos &&
            RegOpenKeyExA(root_, subKey_.substr(0, slash).c_str(), 0, KEY_ALL_ACCESS | view_, &parent) != ERROR_SUCCESS)
            return;
        RegDeleteTreeA(parent, slash == std::string::npos ? subKey_.c_str() : subKey_.c_str() + slash + 1);
        if (parent != root_)
            RegCloseKey(parent);
    }

    HKEY root_;
    std::string subKey_, name_;
    REGSAM view_;
    bool keyExisted_ = false, valueExisted_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> bytes_;
};

inline std::string SystemText(int code)
{
    char* text = nullptr;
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
inline std::string WithoutLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

inline std::string PathServiceDll() { return ExecutableDirectory() + "\\CorvanePathService.dll"; }

// Both host registry values removed for the test, restored afterwards; in a 64-bit program
// from both views, since its driver reads the 32-bit view after its own.
struct NoHostRegistry {
    RegistryValue first{HKEY_LOCAL_MACHINE, kHostKeys[0], "CommonDir"};
    RegistryValue second{HKEY_LOCAL_MACHINE, kHostKeys[1], "CommonDir"};
#ifdef _WIN64
    RegistryValue firstOf32BitHost{HKEY_LOCAL_MACHINE, kHostKeys[0], "CommonDir", KEY_WOW64_32KEY};
    RegistryValue secondOf32BitHost{HKEY_LOCAL_MACHINE, kHostKeys[1], "CommonDir", KEY_WOW64_32KEY};
#endif
};

class ComApartment {
public:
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
inline HRESULT CallFourthSlot(IUnknown* object, const wchar_t* name, BSTR* path)
{
    void** table = *reinterpret_cast<void***>(object);
    BSTR text = name ? SysAllocString(name) : nullptr;
    HRESULT result = reinterpret_cast<GetFolderPathSlot>(table[3])(object, text, path);
    SysFreeString(text);
    return result;
}

inline std::string Narrow(BSTR text)
{
    std::string narrow;
    for (UINT i = 0; text && i < SysStringLen(text); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

} // namespace settings_store
