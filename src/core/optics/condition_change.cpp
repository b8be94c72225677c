/*
 * Stores a new measuring condition; only an actual change marks the calibration and resets its
 * time.
 */
#include "core/optics/condition_change.h"

bool ChangeCondition(CalibrationValidity& validity, int32_t& field, int32_t value, int64_t& calibTime)
{
    if (field == value)
        return false;
    field = value;
    calibTime = validity.ConditionsChanged();
    return true;
}
