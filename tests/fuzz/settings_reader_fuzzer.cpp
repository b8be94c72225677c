// libFuzzer target for reading the settings file's values: a fuzzed list is read into a
// table, and fuzzed numbers are judged as an interval and a calibration time. Whatever the
// file holds, every table value that reaches the driver is a sane number, and the range
// checks accept only what they promise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/settings/settings_list.h"
#include "core/settings/stored_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    float values[kSettingsListItems + 1];
    for (float& v : values)
        v = 7.0f;
    std::size_t rejected = 0;
    std::size_t stored = ParseSettingsList(text.c_str(), values, kSettingsListItems, &rejected);
    if (stored > kSettingsListItems || rejected > stored || values[kSettingsListItems] != 7.0f)
        std::abort();
    for (std::size_t i = 0; i < stored; ++i)
        if (!StoredListItemInRange(values[i]))
            std::abort();
    if (FormatSettingsList(values, stored).size() >= kSettingsListMaxBytes)
        std::abort();

    if (size >= 12) {
        int32_t hours;
        int64_t time, now;
        std::memcpy(&hours, data, 4);
        std::memcpy(&time, data + 4, 8);
        now = 1700000000;
        if (StoredCalibHoursInRange(hours) && (hours < 1 || hours > 32))
            std::abort();
        if (StoredCalibTimeInRange(time, now) && (time < 0 || time > now + kCalibTimeAheadToleranceSeconds))
            std::abort();
    }
    return 0;
}
