/*
 * Keeps the sticky needs-calibration mark and judges a calibration period against a second the
 * caller passes in. The marking methods change only the mark, and the static judgements change
 * nothing.
 */
#include "core/calibration/calibration_validity.h"

namespace {
constexpr int32_t kLongestReportedHours = 33;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerMinute = 60;
} // namespace

int64_t CalibrationValidity::CalibratedAt(int64_t now)
{
    Clear();
    return now;
}

int64_t CalibrationValidity::CalibrationFailed()
{
    MarkNeeded();
    return 0;
}

int64_t CalibrationValidity::ConditionsChanged()
{
    MarkNeeded();
    return 0;
}

bool CalibrationValidity::IsExpiredForMeasuring(const CalibrationPeriod& period, int64_t now)
{
    return now > period.Expiry();
}

bool CalibrationValidity::IsExpiredForQuery(const CalibrationPeriod& period, int64_t now)
{
    // With calibTime 1000 and 1 hour the expiry is 4600: at now 4600 this returns true, while the
    // measuring judgement still returns false.
    return now >= period.Expiry();
}

void CalibrationValidity::MarkIfExpiredForMeasuring(const CalibrationPeriod& period, int64_t now)
{
    if (IsExpiredForMeasuring(period, now))
        MarkNeeded();
}

void CalibrationValidity::MarkIfExpiredForQuery(const CalibrationPeriod& period, int64_t now)
{
    if (IsExpiredForQuery(period, now))
        MarkNeeded();
}

bool CalibrationValidity::ValidForMeasuring(const CalibrationPeriod& period, int64_t now)
{
    MarkIfExpiredForMeasuring(period, now);
    return !NeedsCalibration();
}

bool CalibrationValidity::ValidForQuery(const CalibrationPeriod& period, int64_t now)
{
    MarkIfExpiredForQuery(period, now);
    return !NeedsCalibration();
}

CalibrationTimeLeft CalibrationValidity::TimeLeft(const CalibrationPeriod& period, int64_t now)
{
    CalibrationTimeLeft left;
    int64_t seconds = period.Expiry() - now;
    if (seconds <= 0)
        return left;
    left.running = true;
    // Only the low 32 bits of the difference are split. For a difference that fits, such as 3725
    // seconds, the steps give 1 hour, 2 minutes and 5 seconds.
    int32_t s = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
    if (s >= kSecondsPerHour) {
        left.hours = s / kSecondsPerHour;
        s -= left.hours * kSecondsPerHour;
    }
    left.minutes = s / kSecondsPerMinute;
    left.seconds = s - left.minutes * kSecondsPerMinute;
    return left;
}

int32_t CalibrationValidity::ReportedHours(int32_t hours)
{
    // 33 is still reported, but AcceptsHours takes only values below 33, so the two bounds differ
    // by one.
    return (hours >= 1 && hours <= kLongestReportedHours) ? hours : 0;
}

bool CalibrationValidity::AcceptsHours(int32_t hours)
{
    return hours < kLongestReportedHours;
}
