/*
 * Builds the settings file path and picks the calibration-time key.
 */
#include "core/settings/settings_names.h"

#include "core/settings/file_name_part.h"

#include <cstring>

bool ComposeSettingsFilename(const std::string& directory, const char* deviceName,
                             const char* serialNumber, char* out, std::size_t size)
{
    if (!out || size == 0)
        return false;
    std::string name = directory;
    // A null device name counts as empty.
    name += SafeFileNamePart(deviceName ? deviceName : "");
    // An empty serial number adds no "_".
    if (serialNumber && *serialNumber) {
        name += '_';
        name += SafeFileNamePart(serialNumber);
    }
    name += ".CAL";
    // size counts the terminating NUL, so the name must be shorter than size.
    if (name.size() >= size) {
        std::memset(out, 0, size);
        return false;
    }
    std::memcpy(out, name.c_str(), name.size() + 1);
    return true;
}

const char* CalibTimeKeyName(int isGeometry45, int specular)
{
    // A 45/0 instrument uses one key whatever the specular mode.
    if (isGeometry45)
        return "CalibTime";
    return specular ? "CalibTime_INC" : "CalibTime_EXC";
}
