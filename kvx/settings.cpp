/*
 * Builds Settings from environment variables, then from KVXCommunication.ini beside the module,
 * then from the defaults. Numbers are checked against fixed ranges. The application name and
 * password are then compared against those settings.
 */
#include "settings.h"

#include <windows.h>

#include <cstdlib>

namespace kvx {
namespace {

std::string IniPath()
{
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&IniPath), &self);
    char path[MAX_PATH] = {0};
    DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
    // A path that fills the buffer may be cut off, so it is dropped and the INI is looked up in
    // the current folder.
    std::string s(path, n < MAX_PATH ? n : 0);
    size_t slash = s.find_last_of("\\/");
    return (slash == std::string::npos ? std::string(".") : s.substr(0, slash)) + "\\KVXCommunication.ini";
}

// The environment variable if set, else the INI value, else the built-in default.
std::string Value(const std::string& ini, const char* section, const char* key, const char* env,
                  const std::string& fallback)
{
    char buffer[512] = {0};
    DWORD n = GetEnvironmentVariableA(env, buffer, sizeof buffer);
    // An environment value of 512 or more characters does not fit, so the INI is used instead.
    if (n > 0 && n < sizeof buffer)
        return std::string(buffer, n);
    n = GetPrivateProfileStringA(section, key, "\x01", buffer, sizeof buffer, ini.c_str());
    // A value that fills the buffer may be cut off and is ignored like a missing key; getting back
    // the marker default means the key is absent.
    if (n < sizeof buffer - 1 && std::string(buffer) != "\x01")
        return std::string(buffer, n);
    return fallback;
}

unsigned Number(const std::string& text, unsigned fallback, unsigned low, unsigned high)
{
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 10);
    // Empty text, trailing characters or an out-of-range value keep the fallback: for the range 1
    // to 65535, "0", "70000" and "80x" all keep the default port.
    if (text.empty() || *end != '\0' || v < low || v > high)
        return fallback;
    return static_cast<unsigned>(v);
}

// Equal length and content, looking at every byte whatever the first difference.
bool SameSecret(const std::string& expected, const char* given)
{
    std::string g(given);
    // A length difference sets one bit, and bytes beyond a shorter given string compare against
    // zero, so the loop always runs over the expected length.
    unsigned difference = expected.size() == g.size() ? 0u : 1u;
    for (size_t i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i]) ^ static_cast<unsigned char>(i < g.size() ? g[i] : 0);
    return difference == 0;
}

}  // namespace

Settings LoadSettings()
{
    Settings s;
    std::string ini = IniPath();
    s.application = Value(ini, "Access", "Application", "KVX_APPLICATION", s.application);
    s.password = Value(ini, "Access", "Password", "KVX_PASSWORD", s.password);
    s.replyTimeoutMs = Number(Value(ini, "Connection", "ReplyTimeoutMs", "KVX_REPLY_TIMEOUT_MS", ""),
                              s.replyTimeoutMs, 50, 600000);
    s.watchIntervalMs = Number(Value(ini, "Connection", "WatchIntervalMs", "KVX_WATCH_INTERVAL_MS", ""),
                               s.watchIntervalMs, 10, 10000);
    s.emulatorPort = static_cast<uint16_t>(
        Number(Value(ini, "Connection", "EmulatorPort", "KVX_EMULATOR_PORT", ""), s.emulatorPort, 1, 65535));
    std::string usb = Value(ini, "Connection", "UsbEndpoint", "KVX_USB_ENDPOINT", "");
    // USB is configured only when the value is set and parses; otherwise Init starts no USB
    // endpoint.
    s.usbConfigured = !usb.empty() && net::ParseEndpoint(usb, s.usbEndpoint);
    return s;
}

bool CredentialsMatch(const Settings& settings, const char* application, const char* password)
{
    if (application == nullptr || password == nullptr)
        return false;
    // Both comparisons run before they are combined, so a wrong name and a wrong password take the
    // same path.
    bool appOk = SameSecret(settings.application, application);
    bool passwordOk = SameSecret(settings.password, password);
    return appOk && passwordOk;
}

}  // namespace kvx
