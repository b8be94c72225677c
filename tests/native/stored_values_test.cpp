// The ranges of the stored values that decide a calibration's validity and reach the host.
#include <gtest/gtest.h>
#include "core/settings/stored_values.h"

#include <cmath>
#include <limits>

TEST(StoredCalibHours, WhatTheSettersAcceptAndTheGetterReports)
{
    // Only 1 to 32 hours are accepted. Zero, negative hours, the int32 minimum and anything above
    // 32 are refused.
    struct { int32_t hours; bool taken; } cases[] = {
        {1, true}, {8, true}, {32, true},
        {0, false}, {-5, false}, {33, false}, {100, false}, {2000000000, false},
        {std::numeric_limits<int32_t>::min(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.taken, StoredCalibHoursInRange(c.hours)) << c.hours;
}

TEST(StoredCalibTime, NoneOrAMomentNotAheadOfTheClock)
{
    // A fixed clock keeps every case repeatable, since each time is judged against it rather than
    // against the real time.
    const int64_t now = 1700000000;
    // Zero stands for no calibration and is accepted. Any moment up to now plus the tolerance
    // passes, one second beyond fails, and every negative time fails.
    struct { int64_t time; bool taken; } cases[] = {
        {0, true},
        {now - 86400, true},
        {now, true},
        {now + kCalibTimeAheadToleranceSeconds, true},
        {now + kCalibTimeAheadToleranceSeconds + 1, false},
        {4294967295LL, false},   // "-1" in the file, read as its low 32 bits: the year 2106
        {-1, false},
        {std::numeric_limits<int64_t>::min(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.taken, StoredCalibTimeInRange(c.time, now)) << c.time;
}

TEST(StoredListItem, FiniteAndWithinTheLargestTableValue)
{
    // The bound applies to the magnitude in either sign, and kLargestListItem itself is still
    // taken. 1000.001 lies outside, and NaN and both infinities are refused.
    struct { double value; bool taken; } cases[] = {
        {0.0, true}, {89.77, true}, {-0.5, true}, {kLargestListItem, true}, {-kLargestListItem, true},
        {1000.001, false}, {-1e6, false}, {1e39, false},
        {std::nan(""), false}, {INFINITY, false}, {-INFINITY, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.taken, StoredListItemInRange(c.value)) << c.value;
}
