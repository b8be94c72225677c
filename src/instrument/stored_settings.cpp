// The settings values that decide whether a calibration holds, read with their ranges: a
// damaged or hand-edited file must neither keep a calibration valid for ever nor date it in
// the future. A value out of range reads as its default, and the log says so.
#include "instrument/corvane.h"

#include "core/clock.h"
#include "core/settings/settings_list.h"
#include "core/settings/stored_values.h"
#include "settings/profile_file.h"

#include <cstdio>

namespace {
constexpr char kTag[] = "ReadSettingsFile";
}

int32_t Corvane::ReadCalibHours(const ProfileFile& profile)
{
    int32_t hours = profile.Int("CalibHours", kDefaultCalibHours);
    if (StoredCalibHoursInRange(hours))
        return hours;
    char text[128];
    std::snprintf(text, sizeof text, "CalibHours %d out of range; read as %d", static_cast<int>(hours),
                  static_cast<int>(kDefaultCalibHours));
    LogTagged(kTag, text);
    return kDefaultCalibHours;
}

int64_t Corvane::ReadCalibTimeOf(const ProfileFile& profile, int specular)
{
    const char* key = CalibTimeKeyFor(specular);
    int64_t time = profile.Time(key);
    if (StoredCalibTimeInRange(time, NowSeconds()))
        return time;
    char text[160];
    std::snprintf(text, sizeof text, "%s %lld out of range; read as never calibrated", key,
                  static_cast<long long>(time));
    LogTagged(kTag, text);
    return 0;
}

void Corvane::ReadListOf(const ProfileFile& profile, const char* key, float* values)
{
    std::string list = profile.Text(key, "", static_cast<DWORD>(kSettingsListMaxBytes));
    std::size_t rejected = 0;
    ParseSettingsList(list.c_str(), values, kSettingsListItems, &rejected);
    if (rejected == 0)
        return;
    char text[160];
    std::snprintf(text, sizeof text, "%s: %u values out of range; read as 0.000", key,
                  static_cast<unsigned>(rejected));
    LogTagged(kTag, text);
}
