// The driver's clock: seconds since 1970. Tests may place "now" anywhere; the product
// uses the real clock.
#pragma once
#include <cstdint>

int64_t NowSeconds();

using ClockFunction = int64_t (*)();
// Replaces the clock; null restores the real one.
void SetClockForTesting(ClockFunction clock);

// A calibration made at calibTime is valid until calibTime + hours * 3600 (64 bits).
inline int64_t CalibrationExpiry(int64_t calibTime, int32_t hours)
{
    return calibTime + static_cast<int64_t>(hours) * 3600;
}
