/*
 * Finds the folder for the driver's calibration file in order: the folder the path service names,
 * with "Calibration Files" appended; else the common directory read from the registry; else the
 * current directory. DriverSettingsFile then appends "Corvane32", an optional "_serial", and
 * ".CAL".
 */
#include "settings_folder.h"

#include "host_common_dir.h"
#include "path_service_ids.h"

#include <objbase.h>

namespace {

std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

// The folder the path service names for the driver; empty when there is no service or it
// names none.
std::string PathServiceFolder()
{
    std::string folder;
    // CoUninitialize runs only when CoInitialize succeeded, which includes S_FALSE when COM was
    // already initialized on this thread.
    HRESULT init = CoInitialize(nullptr);
    ICorvanePathService* service = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_CorvanePathService, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_ICorvanePathService, reinterpret_cast<void**>(&service))) &&
        service) {
        BSTR name = SysAllocString(kDriverFolderName);
        BSTR path = nullptr;
        if (service->GetFolderPath(name, &path) == S_OK && path) {
            char narrow[2 * MAX_PATH] = "";
            WideCharToMultiByte(CP_ACP, 0, path, -1, narrow, sizeof narrow, nullptr, nullptr);
            folder = narrow;
        }
        SysFreeString(path);
        SysFreeString(name);
        service->Release();
    }
    if (SUCCEEDED(init))
        CoUninitialize();
    return folder;
}

std::string CommonDir()
{
    // Tries each registry view with each key in order. Keys that cannot be opened are skipped, and
    // the first value read wins.
    for (REGSAM view : kHostRegistryViews) {
        for (const char* subKey : kHostCommonDirKeys) {
            HKEY key = nullptr;
            if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ | view, &key) != ERROR_SUCCESS)
                continue;
            char value[MAX_PATH] = "";
            DWORD size = sizeof value;
            LONG status = RegGetValueA(key, nullptr, kHostCommonDirValue,
                                       RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, value, &size);
            RegCloseKey(key);
            if (status == ERROR_SUCCESS)
                return value;
        }
    }
    return std::string();
}

std::string SettingsFolder()
{
    std::string folder = PathServiceFolder();
    if (!folder.empty()) {
        // Trailing backslashes are stripped so that exactly one separator precedes "Calibration
        // Files".
        while (!folder.empty() && folder.back() == '\\')
            folder.pop_back();
        return folder + "\\Calibration Files\\";
    }
    folder = CommonDir();
    if (!folder.empty())
        return WithSeparator(folder);
    char current[MAX_PATH] = "";
    DWORD n = GetCurrentDirectoryA(MAX_PATH, current);
    // A result of 0 means the call failed, and MAX_PATH or more means the buffer was too short.
    // Either way the folder is empty and the file name stays relative.
    return (n > 0 && n < MAX_PATH) ? WithSeparator(current) : std::string();
}

} // namespace

std::string DriverSettingsFile(const std::string& serial)
{
    // Serial "A12" gives "<folder>Corvane32_A12.CAL"; an empty serial gives
    // "<folder>Corvane32.CAL".
    return SettingsFolder() + "Corvane32" + (serial.empty() ? "" : "_" + serial) + ".CAL";
}
