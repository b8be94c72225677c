/*
 * Finds the calibration folder: beneath the host's driver folder when GetHostDriverFolder returns
 * 0, otherwise from a common-directory registry value, trying every view and key in order.
 */
#include "settings/calibration_directory.h"

#include "core/settings/directory_text.h"
#include "host_common_dir.h"

namespace {

constexpr DWORD kCommonDirBytes = 200;

} // namespace

bool ReadCommonDir(const char* subKey, std::string& value, REGSAM view)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return false;
    // One byte beyond the 200 the value may fill, so that an unterminated value of
    // exactly 200 bytes still ends inside the buffer.
    char bytes[kCommonDirBytes + 1] = {};
    // size starts at 200, not 201, so the query never fills the extra byte and it stays zero.
    DWORD size = kCommonDirBytes;
    DWORD type = REG_NONE;
    LONG status = RegQueryValueExA(key, kHostCommonDirValue, nullptr, &type,
                                   reinterpret_cast<BYTE*>(bytes), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    value = TextFromValueBytes(bytes, size < kCommonDirBytes ? size : kCommonDirBytes);
    return true;
}

int GetCalibrationDirectory(std::string& directory)
{
    std::string folder;
    if (GetHostDriverFolder(folder) == 0) {
        directory = CalibrationFilesFolder(folder);
        return 1;
    }
    // On failure the directory first takes whatever folder the host lookup left, and keeps it when
    // no registry value is found.
    directory = folder;
    // The first view and key that hold a string value win.
    for (REGSAM view : kHostRegistryViews) {
        for (const char* subKey : kHostCommonDirKeys) {
            std::string value;
            if (ReadCommonDir(subKey, value, view)) {
                directory = WithTrailingSeparator(value);
                return 1;
            }
        }
    }
    return 0;
}
