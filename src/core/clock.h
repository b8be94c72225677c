// The driver's clock: seconds since 1970. Tests may place "now" anywhere; the product
// uses the real clock.
#pragma once
#include <cstdint>

int64_t NowSeconds();

using ClockFunction = int64_t (*)();
// Replaces the clock; null restores the real one.
void SetClockForTesting(ClockFunction clock);
