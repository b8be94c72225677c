// Whether the instrument's calibration still holds: the needs-calibration mark, and the
// rules that judge a calibration time and interval against the clock. Every export and
// dialog that asks or changes the calibration state goes through here.
#pragma once
#include <cstdint>

// A calibration made at calibTime stays valid for `hours` hours. The driver object keeps
// both (its tCalibTime and nCalibHours, kept in its settings file).
struct CalibrationPeriod {
    int64_t calibTime;   // seconds since 1970; 0: never calibrated, or the last white step failed
    int32_t hours;

    // The expiry second, formed in 64 bits so that no interval can overflow it.
    int64_t Expiry() const { return calibTime + static_cast<int64_t>(hours) * 3600; }
};

// Time left before the expiry, split as the host sees it.
struct CalibrationTimeLeft {
    int32_t hours = 0, minutes = 0, seconds = 0;
    bool running = false;   // false from the expiry second on; the three are then 0
};

class CalibrationValidity {
public:
    // The mark is set when a calibration has expired or failed. It is sticky: a clock set
    // back does not clear it; only a successful calibration or a new driver session does.
    bool NeedsCalibration() const { return bNeedsCalibration != 0; }
    void MarkNeeded() { bNeedsCalibration = 1; }
    void Clear() { bNeedsCalibration = 0; }

    // A successful white step at `now`: the calibration time to keep; the mark clears.
    int64_t CalibratedAt(int64_t now);
    // A failed one: the calibration time to keep is 0 (none); the mark is set.
    int64_t CalibrationFailed();
    // The measuring conditions changed (UV, aperture, measurement mode, absolute white
    // values): the calibration made under the old ones no longer holds. The time to keep is 0,
    // so that once written the mark also outlives a restart, which clears the mark itself.
    int64_t ConditionsChanged();

    // The two judgements of expiry. Measuring still counts the expiry second as valid; the
    // query (spIsCalibrated) counts it as expired. They only judge; the mark stays as it is.
    static bool IsExpiredForMeasuring(const CalibrationPeriod& period, int64_t now);
    static bool IsExpiredForQuery(const CalibrationPeriod& period, int64_t now);
    // Sets the mark when the calibration has expired by that judgement; an unexpired one
    // leaves the mark as it is (it is sticky).
    void MarkIfExpiredForMeasuring(const CalibrationPeriod& period, int64_t now);
    void MarkIfExpiredForQuery(const CalibrationPeriod& period, int64_t now);
    // Marks an expired calibration as above, then: not marked.
    bool ValidForMeasuring(const CalibrationPeriod& period, int64_t now);
    bool ValidForQuery(const CalibrationPeriod& period, int64_t now);

    // Seconds left before the expiry, computed in 64 bits; when there are any, they are split
    // into hours (only from a whole hour on), minutes and seconds from their low 32 bits.
    static CalibrationTimeLeft TimeLeft(const CalibrationPeriod& period, int64_t now);

    // The interval as reported to the host: 1 to 33 hours, anything else as 0.
    static int32_t ReportedHours(int32_t hours);
    // Whether a new interval is taken: any value below 33, negative ones included.
    static bool AcceptsHours(int32_t hours);

private:
    int32_t bNeedsCalibration = 0;
};
