// What the settings file may hold for the values that decide whether a calibration holds and
// what reaches the host. A stored value outside its range is read as its default: a file
// edited by hand or damaged must not keep a calibration valid for ever, date it in the
// future, or hand the host a value that is not a number.
#pragma once
#include <cstdint>

constexpr int32_t kDefaultCalibHours = 8;
// A stored calibration time this far ahead of the clock is still taken: clocks of two
// machines sharing a folder, or one corrected by a few minutes, disagree a little.
constexpr int64_t kCalibTimeAheadToleranceSeconds = 3600;
// Reflectance tables hold percent or fractions; nothing measured comes near this.
constexpr double kLargestListItem = 1000.0;

// An interval the setters accept and the getter reports: 1 to 32 hours.
bool StoredCalibHoursInRange(int32_t hours);
// A calibration time as read from the file (seconds since 1970): 0 (none), or a moment
// that is not negative and not later than now plus the tolerance.
bool StoredCalibTimeInRange(int64_t calibTime, int64_t now);
// A table value: finite and within +-kLargestListItem.
bool StoredListItemInRange(double value);
