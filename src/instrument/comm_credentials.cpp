/*
 * Reads the library's application name and password from the current user's registry key; each
 * falls back to the library default when the key does not open or the value is absent, not REG_SZ
 * or larger than the buffer.
 */
#include "instrument/comm_credentials.h"

#include "kvx_communication.h"

#include <windows.h>

namespace {
constexpr char kKey[] = "Software\\KVX-Velmont\\Corvane32";

std::string ReadSetting(HKEY key, const char* name, const char* fallback)
{
    char value[256] = {0};
    DWORD type = 0, size = sizeof value - 1;   // room for a terminator the registry may omit
    if (!key || RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return fallback;
    // Terminates right after the bytes read, never past index 255.
    value[size < sizeof value ? size : sizeof value - 1] = '\0';
    return value;
}
} // namespace

CommCredentials ReadCommCredentials()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        key = nullptr;
    CommCredentials c{ReadSetting(key, "CommApplicationName", kKvxDefaultApplication),
                      ReadSetting(key, "CommPassword", kKvxDefaultPassword)};
    if (key)
        RegCloseKey(key);
    return c;
}
