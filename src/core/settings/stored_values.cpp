/*
 * Range checks applied to values read from the settings file.
 */
#include "core/settings/stored_values.h"

#include "core/calibration/calibration_validity.h"

#include <cmath>

bool StoredCalibHoursInRange(int32_t hours)
{
    // Both conditions must hold: the interval is accepted, and the interval reported for it is
    // positive.
    return CalibrationValidity::AcceptsHours(hours) && CalibrationValidity::ReportedHours(hours) > 0;
}

bool StoredCalibTimeInRange(int64_t calibTime, int64_t now)
{
    // With now = 1000, any value from 0 to 4600 is taken.
    return calibTime >= 0 && calibTime <= now + kCalibTimeAheadToleranceSeconds;
}

bool StoredListItemInRange(double value)
{
    // isfinite rejects NaN and both infinities before the magnitude test.
    return std::isfinite(value) && std::fabs(value) <= kLargestListItem;
}
