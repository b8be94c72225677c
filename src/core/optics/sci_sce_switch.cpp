/*
 * Changes the specular mode and brings back the stored calibration time of the new mode, marking
 * the calibration when that time has expired; the same mode returns unchanged.
 */
#include "core/optics/sci_sce_switch.h"

SpecularMode SwitchSpecular(CalibrationValidity& validity, SpecularMode current, int32_t wanted,
                            int64_t storedTimeOfWanted, int32_t hours, int64_t now)
{
    if (current.specular == wanted)
        return current;
    validity.MarkIfExpiredForQuery(CalibrationPeriod{storedTimeOfWanted, hours}, now);
    return SpecularMode{wanted, storedTimeOfWanted};
}
