// The calibration-time key of the settings file and the port plate warning.
#include "instrument/corvane.h"

#include "core/settings/settings_names.h"
#include "module/module_records.h"
#include "settings/profile_file.h"
#include "settings/settings_file_lock.h"
#include "ui/corvane_box.h"

const char* Corvane::CalibTimeKeyFor(int specular)
{
    return CalibTimeKeyName(iIsGeometry45(), specular);
}

const char* Corvane::CalibTimeKey() { return CalibTimeKeyFor(nSpecular); }

int64_t Corvane::ReadCalibTime(int specular)
{
    SettingsFileLock lock(szSettingsFile);
    return ReadCalibTimeOf(ProfileFile(szSettingsFile, szSettingsSection), specular);
}

void Corvane::ShowPortPlateWarning()
{
    // A host window that is already gone would make the box fail without showing.
    HWND owner = IsWindow(hTargetWindow) ? hTargetWindow : nullptr;
    ShowCorvaneBox(owner, "The port plate currently in device is not valid.\nPlease re-calibrate.",
                   MB_ICONEXCLAMATION);
}
