/*
 * Resolves a folder name to a path. An environment variable built from a prefix and the name is
 * tried first, then a value under a current-user registry key. Only the driver folder name then
 * falls back to a built-in default. An empty value or the no-folder marker means the name has no
 * folder; otherwise environment strings in the result are expanded.
 */
#include "folder_config.h"

#include "path_service_ids.h"

#include <vector>

namespace {

constexpr wchar_t kDriverDefault[] = L"%APPDATA%\\Corvane\\QLIDriver";

std::wstring Widen(const char* text)
{
    std::wstring wide;
    for (; *text; ++text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return wide;
}

bool FromEnvironment(const std::wstring& name, std::wstring& value)
{
    std::wstring variable = Widen(kPathServiceEnvironmentPrefix) + name;
    DWORD size = GetEnvironmentVariableW(variable.c_str(), nullptr, 0);
    if (size == 0)
        return false;
    // The first call's size includes the terminator; if the value grows between the calls, the
    // second call returns more than size and is rejected.
    std::vector<wchar_t> buffer(size + 1, L'\0');
    DWORD length = GetEnvironmentVariableW(variable.c_str(), buffer.data(), size + 1);
    if (length == 0 || length > size)
        return false;
    value.assign(buffer.data(), length);
    return true;
}

bool FromRegistry(const std::wstring& name, std::wstring& value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Widen(kPathServiceConfigKey).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    bool found = false;
    // Only string and expandable-string values count; a value of any other type is treated as
    // absent.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = bytes;
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS) {
            value.assign(buffer.data());   // the extra element terminates it
            found = true;
        }
    }
    RegCloseKey(key);
    return found;
}

std::wstring Expand(const std::wstring& text)
{
    DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (size == 0)
        return text;
    std::vector<wchar_t> buffer(size + 1, L'\0');
    if (ExpandEnvironmentStringsW(text.c_str(), buffer.data(), size + 1) == 0)
        return text;
    return std::wstring(buffer.data());
}

} // namespace

bool ConfiguredFolder(const std::wstring& name, std::wstring& folder)
{
    std::wstring value;
    if (!FromEnvironment(name, value) && !FromRegistry(name, value)) {
        // The names are compared without regard to case, so any casing of the driver folder name
        // gets the default.
        if (lstrcmpiW(name.c_str(), kDriverFolderName) != 0)
            return false;
        value = kDriverDefault;
    }
    if (value.empty() || value == kPathServiceNoFolder)
        return false;
    folder = Expand(value);
    return !folder.empty();
}
