/*
 * Decides whether the object's stored calibration has run out at a given time.
 */
#include "driver/calibration_state.h"
#include "core/clock.h"
#include "instrument/corvane.h"

bool CalibrationExpiredAfter(const Corvane& device, int64_t now)
{
    return now > CalibrationExpiry(device.tCalibTime, device.nCalibHours);
}
