/*
 * Makes the calibration dialog's decisions from plain numbers. The choice starts as a copy of the
 * current conditions, and mode clicks edit it. The interval text is parsed, then judged by
 * CalibrationIntervalError. When Calibrate is pressed, ChangeOfConditions compares the edited
 * choice with the current conditions.
 */
#include "core/calibration/conditions_choice.h"

#include "resources/resource_ids.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int32_t kReflectance = 0;
constexpr int32_t kIncluded = 1;
} // namespace

const int kCalibrationHiddenAtStart[kCalibrationControlsHiddenAtStart] = {
    IDC_MODE_TOTAL_TRANSMISSION, IDC_MODE_REGULAR_TRANSMISSION, IDC_CALIB_TRANSMISSION_INCLUDED,
    IDC_CALIB_TRANSMISSION_EXCLUDED, IDC_UV_EXCLUDED, IDC_UV_INCLUDED, IDC_CALIB_UV_GROUP,
    IDC_MODE_REFLECTANCE, IDC_CALIB_MODE_GROUP, IDC_APERTURE_LAV, IDC_APERTURE_XLAV,
    IDC_CALIB_GLOSS_TABLE, IDC_CALIB_ABS_WHITE,
};

const int kCalibrationSpecularGroup[kCalibrationSpecularControls] = {
    IDC_CALIB_SPECULAR_GROUP, IDC_SPECULAR_EXCLUDED, IDC_SPECULAR_INCLUDED,
};

CalibrationConditions CalibrationChoiceAtStart(const CalibrationConditions& current)
{
    CalibrationConditions choice = current;
    // Only the low byte of the stored specular value counts; for example 0x101 reads as 1,
    // included.
    choice.specular = current.specular & 0xFF;
    if (choice.measMode != kReflectance)
        choice.specular = kIncluded;
    return choice;
}

bool CalibrationSpecularShown(bool geometry45)
{
    return !geometry45;
}

ModeClick ChooseCalibrationMode(int id, CalibrationConditions& choice)
{
    switch (id) {
    case IDC_MODE_REFLECTANCE:
        if (choice.measMode == kReflectance)
            return ModeClick::None;
        choice.measMode = kReflectance;
        return ModeClick::ShowExcluded;
    case IDC_MODE_TOTAL_TRANSMISSION:
    case IDC_MODE_REGULAR_TRANSMISSION:
        choice.specular = kIncluded;
        // The total transmission radio maps to mode 1 and the regular one to 2. Choosing either
        // one again still returns IncludedOnly, unlike reflectance.
        choice.measMode = id == IDC_MODE_TOTAL_TRANSMISSION ? 1 : 2;
        return ModeClick::IncludedOnly;
    default:
        return ModeClick::None;
    }
}

int CalibrationIntervalError(int32_t hours)
{
    if (hours < 1)
        return IDS_NUMBER_ABOVE_0;
    if (hours > 32)
        return IDS_NUMBER_BELOW_32;
    return 0;
}

int32_t CalibrationIntervalOfText(const char* text)
{
    if (!text)
        return 0;
    const char* c = text;
    while (*c == ' ' || *c == '\t')
        ++c;
    bool negative = *c == '-';
    if (*c == '-' || *c == '+')
        ++c;
    if (*c < '0' || *c > '9')
        return 0;
    int64_t value = 0;
    // Each step caps the value at INT32_MAX + 1, so a long digit string cannot overflow, and
    // "-2147483648" still negates to INT32_MIN.
    for (; *c >= '0' && *c <= '9'; ++c)
        value = std::min<int64_t>(value * 10 + (*c - '0'), int64_t(INT32_MAX) + 1);
    while (*c == ' ' || *c == '\t')
        ++c;
    if (*c != '\0')
        return 0;
    if (negative)
        return static_cast<int32_t>(-value);
    // A positive value is capped at INT32_MAX; for example "99999999999" gives 2147483647, which
    // CalibrationIntervalError then rejects as above 32.
    return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

int32_t StoredSpecular(const CalibrationConditions& choice)
{
    return choice.specular != 0 ? 1 : 0;
}

ConditionsChange ChangeOfConditions(const CalibrationConditions& current, const CalibrationConditions& choice)
{
    ConditionsChange change;
    // The choice is collapsed to 0 or 1 before the comparison, so a choice of 2 against a stored 1
    // counts as no change.
    change.specular = StoredSpecular(choice) != current.specular;
    change.measuring = choice.aperture != current.aperture || choice.measMode != current.measMode ||
                       choice.uvMode != current.uvMode;
    return change;
}
