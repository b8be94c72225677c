// Moving between the two specular modes. A d/8 instrument keeps one calibration time per
// specular mode in its settings file (a 45/0 instrument one for both): the time stored for a
// mode comes back with it, and the calibration state follows that time.
#pragma once
#include "core/calibration/calibration_validity.h"

#include <cstdint>

struct SpecularMode {
    int32_t specular;    // 0 excluded, 1 included
    int64_t calibTime;   // the calibration time in force
};

// The mode after asking for `wanted`. Already in it: nothing changes. Otherwise `wanted`
// with `storedTimeOfWanted`, the time the settings file keeps for it; when that calibration
// has expired by `now` (the expiry second counts as expired) the calibration is marked
// needed. The mark is never cleared here: an earlier reason to calibrate stays.
SpecularMode SwitchSpecular(CalibrationValidity& validity, SpecularMode current, int32_t wanted,
                            int64_t storedTimeOfWanted, int32_t hours, int64_t now);
