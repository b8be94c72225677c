// The calibration-time keys of the settings file, the calibration a change of the measuring
// conditions ends, and the port plate warning.
#include "instrument/corvane.h"

#include "core/settings/settings_names.h"
#include "log/log.h"
#include "module/module_records.h"
#include "settings/profile_file.h"
#include "settings/settings_file_lock.h"
#include "messages/corvane_box.h"

#include <vector>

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

void Corvane::ConditionsChanged()
{
    tCalibTime = calibrationValidity.ConditionsChanged();
    if (iIsGeometry45())
        return;   // one stored time, written with the settings
    // Without a file there is no stored time to forget.
    ProfileFile profile(szSettingsFile, szSettingsSection);
    if (!profile.Exists() || GetFileAttributesA(szSettingsFile) == INVALID_FILE_ATTRIBUTES)
        return;
    std::vector<ProfileEntry> times;
    for (int specular : {0, 1})
        times.push_back({CalibTimeKeyFor(specular), ProfileTimeText(tCalibTime)});
    if (!profile.WriteAll(times))
        WriteLog("ConditionsChanged: the calibration times could not be forgotten in the settings file");
}

bool Corvane::ChangeCondition(int32_t& field, int32_t value)
{
    if (field == value)
        return false;
    field = value;
    ConditionsChanged();
    return true;
}

void Corvane::ShowPortPlateWarning()
{
    ShowCorvaneBox(hTargetWindow, "The port plate currently in device is not valid.\nPlease re-calibrate.",
                   MB_ICONEXCLAMATION);
}
