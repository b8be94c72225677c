// Calibration validity: the two expiry judgements, the sticky mark, the time left and the
// interval rules.
#include <gtest/gtest.h>
#include "core/calibration/calibration_validity.h"

#include <cstdint>

namespace {
// The calibration second used as the base of every period below.
constexpr int64_t kCalibrated = 1700000000;
}

// The expiry is the calibration time plus hours × 3600, so 8 hours give 28800 seconds. Measuring
// treats the expiry second as still valid, while the query treats it as expired. With a negative
// interval the expiry falls before the calibration, so both judgements already count it expired.
TEST(CalibrationValidity, MeasuringCountsTheExpirySecondAsValidTheQueryDoesNot)
{
    struct { int32_t hours; int64_t after; bool measuringExpired, queryExpired; } cases[] = {
        {8, 0, false, false},
        {8, 8 * 3600 - 1, false, false},
        {8, 8 * 3600, false, true},   // the expiry second itself
        {8, 8 * 3600 + 1, true, true},
        {0, 0, false, true},          // no interval: the calibration second is the expiry
        {0, 1, true, true},
        {-5, 0, true, true},          // a negative interval has expired before it began
        {32, 32 * 3600, false, true},
    };
    for (const auto& c : cases) {
        CalibrationPeriod period{kCalibrated, c.hours};
        int64_t now = kCalibrated + c.after;
        EXPECT_EQ(c.measuringExpired, CalibrationValidity::IsExpiredForMeasuring(period, now))
            << c.hours << " h, " << c.after << " s after";
        EXPECT_EQ(c.queryExpired, CalibrationValidity::IsExpiredForQuery(period, now))
            << c.hours << " h, " << c.after << " s after";
        // Fresh objects show that a mark is set only when the matching judgement finds the period
        // expired.
        CalibrationValidity measuring, query;
        measuring.MarkIfExpiredForMeasuring(period, now);
        EXPECT_EQ(c.measuringExpired, measuring.NeedsCalibration()) << "an expiry marks, validity does not";
        query.MarkIfExpiredForQuery(period, now);
        EXPECT_EQ(c.queryExpired, query.NeedsCalibration());
    }
}

// INT32_MAX - 10 + 115200 would overflow 32 bits; formed in 64 bits, the expiry lies after
// INT32_MAX, so that second is still valid.
TEST(CalibrationValidity, ExpiryIsFormedIn64Bits)
{
    // A calibration time near the end of the 32-bit range with a long interval.
    CalibrationPeriod period{INT32_MAX - 10, 32};
    EXPECT_EQ(static_cast<int64_t>(INT32_MAX) - 10 + 32 * 3600, period.Expiry());
    CalibrationValidity v;
    EXPECT_TRUE(v.ValidForMeasuring(period, INT32_MAX));
}

// At 3601 seconds the one-hour period has expired and the mark is set. Setting the clock back to
// 10 seconds leaves the object invalid, though the period alone is not expired.
TEST(CalibrationValidity, TheMarkStaysWhenTheClockIsSetBack)
{
    CalibrationPeriod period{kCalibrated, 1};
    CalibrationValidity v;
    EXPECT_FALSE(v.ValidForMeasuring(period, kCalibrated + 3601));
    EXPECT_FALSE(v.ValidForMeasuring(period, kCalibrated + 10));
    EXPECT_FALSE(v.ValidForQuery(period, kCalibrated));
    EXPECT_FALSE(CalibrationValidity::IsExpiredForMeasuring(period, kCalibrated + 10));
    v.MarkIfExpiredForMeasuring(period, kCalibrated + 10);
    EXPECT_TRUE(v.NeedsCalibration()) << "not expired, but still marked";
}

// CalibrationFailed and ConditionsChanged return 0. CalibratedAt returns the time it is given, and
// after it both validity checks pass. The failure marks the object, so measuring is refused, and a
// changed condition leaves the query invalid too.
TEST(CalibrationValidity, OnlyASuccessfulCalibrationClearsTheMark)
{
    CalibrationValidity v;
    v.MarkNeeded();
    EXPECT_EQ(0, v.CalibrationFailed());
    EXPECT_TRUE(v.NeedsCalibration());
    EXPECT_EQ(kCalibrated, v.CalibratedAt(kCalibrated));
    EXPECT_FALSE(v.NeedsCalibration());
    EXPECT_TRUE(v.ValidForQuery(CalibrationPeriod{kCalibrated, 8}, kCalibrated + 60));
    EXPECT_EQ(0, v.CalibrationFailed());
    EXPECT_FALSE(v.ValidForMeasuring(CalibrationPeriod{kCalibrated, 8}, kCalibrated + 60));
    EXPECT_EQ(kCalibrated, v.CalibratedAt(kCalibrated));
    EXPECT_EQ(0, v.ConditionsChanged()) << "changed conditions keep no calibration time";
    EXPECT_FALSE(v.ValidForQuery(CalibrationPeriod{kCalibrated, 8}, kCalibrated + 60));
}

// A period of 0 hours that starts left seconds after now makes the expiry fall exactly left
// seconds ahead. For example, 3661 splits into 1 h, 1 min and 1 s; 0 or less stops the count at
// zero.
TEST(CalibrationTimeLeft, SplitsWhatIsLeftIntoHoursMinutesAndSeconds)
{
    struct { int64_t left; bool running; int32_t h, m, s; } cases[] = {
        {1 * 3600 + 2 * 60 + 3, true, 1, 2, 3},
        {3600, true, 1, 0, 0},
        {3599, true, 0, 59, 59},
        {59, true, 0, 0, 59},
        {1, true, 0, 0, 1},
        {0, false, 0, 0, 0},   // the expiry second
        {-3700, false, 0, 0, 0},
        {(int64_t{1} << 32) + 3661, true, 1, 1, 1},   // split from the low 32 bits
    };
    for (const auto& c : cases) {
        // The expiry lies c.left seconds after now.
        CalibrationPeriod period{kCalibrated + c.left, 0};
        CalibrationTimeLeft t = CalibrationValidity::TimeLeft(period, kCalibrated);
        EXPECT_EQ(c.running, t.running) << c.left;
        EXPECT_EQ(c.h, t.hours) << c.left;
        EXPECT_EQ(c.m, t.minutes) << c.left;
        EXPECT_EQ(c.s, t.seconds) << c.left;
    }
}

// ReportedHours gives 0 for negatives and anything from 34 upward, and 1 to 33 as they are.
// AcceptsHours takes every value below 33, negatives and 0 included.
TEST(CalibrationInterval, ReportsOneToThirtyThreeAndTakesAnythingBelowThirtyThree)
{
    struct { int32_t hours; int32_t reported; bool accepted; } cases[] = {
        {-5, 0, true}, {0, 0, true}, {1, 1, true}, {8, 8, true},
        {32, 32, true}, {33, 33, false}, {34, 0, false}, {100, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reported, CalibrationValidity::ReportedHours(c.hours)) << c.hours;
        EXPECT_EQ(c.accepted, CalibrationValidity::AcceptsHours(c.hours)) << c.hours;
    }
}
