// A change of a measuring condition (UV content, aperture, measurement mode): a calibration
// made under the old condition does not hold under the new one.
#pragma once
#include "core/calibration/calibration_validity.h"

#include <cstdint>

// Sets `field` to `value`. When that changes it, the calibration is marked needed and
// `calibTime` becomes 0, so that the settings written afterwards keep the mark across a
// restart. An earlier mark always stays. Returns whether the field changed.
bool ChangeCondition(CalibrationValidity& validity, int32_t& field, int32_t value, int64_t& calibTime);
