// Names inside the settings store: the settings file's path and the calibration-time key.
#pragma once
#include <cstddef>
#include <string>

// "<directory><deviceName>[_<serial>].CAL" into out[size]. The directory is used as given;
// the names are made safe (SafeFileNamePart), since the serial number comes from the
// instrument and must neither lead out of the directory nor make every write fail.
// Returns false, with out emptied, when the whole name does not fit: a cut path would
// name another file.
bool ComposeSettingsFilename(const std::string& directory, const char* deviceName,
                             const char* serialNumber, char* out, std::size_t size);

// The key of the calibration time: one for a 45/0 instrument; for a d/8 instrument one per
// specular mode.
const char* CalibTimeKeyName(int isGeometry45, int specular);
