// The calibration conditions dialog's decisions: the conditions it opens on, which controls
// it shows, what a click on a measurement mode chooses, the interval it accepts, and what
// pressing Calibrate changes.
#pragma once
#include <cstdint>

// The conditions of a calibration as the dialog edits them: specular 0 excluded, 1
// included; measurement mode 0 reflectance, 1 total transmission, 2 regular transmission;
// aperture 0 extra large, 1 large, 2 medium; UV 0 excluded, 1 included.
struct CalibrationConditions {
    int32_t specular;
    int32_t measMode;
    int32_t aperture;
    int32_t uvMode;
};

// The choice the dialog opens on: the driver object's conditions, the specular mode read
// from its low byte, and included outside reflectance (transmission is measured with it).
CalibrationConditions CalibrationChoiceAtStart(const CalibrationConditions& current);

// The controls hidden when the dialog opens, on every instrument: the measurement mode and UV
// radios and groups, the transmission's specular radios, the extra large and large apertures,
// and the "Abs.white..." and "Gloss table..." buttons.
constexpr int kCalibrationControlsHiddenAtStart = 13;
extern const int kCalibrationHiddenAtStart[kCalibrationControlsHiddenAtStart];
// The Specular group and its two radios: shown on a d/8 instrument only (a 45/0 instrument
// has no specular component to include).
constexpr int kCalibrationSpecularControls = 3;
extern const int kCalibrationSpecularGroup[kCalibrationSpecularControls];
bool CalibrationSpecularShown(bool geometry45);

// What a click on a measurement mode radio does to the transmission's specular radios.
enum class ModeClick {
    None,              // not a mode radio, or reflectance chosen again
    ShowExcluded,      // back to reflectance: "Excluded" can be chosen again
    IncludedOnly,      // a transmission: the specular component included, "Excluded" hidden
};
// Reflectance (when the choice is not reflectance yet) sets the mode to 0; a transmission
// sets its mode and includes the specular component.
ModeClick ChooseCalibrationMode(int id, CalibrationConditions& choice);

// The interval field: 1 to 32 hours are taken; anything else is put back to the
// replacement, with the message that says why (0 when the hours are taken).
constexpr int32_t kCalibrationIntervalReplacement = 8;
int CalibrationIntervalError(int32_t hours);
// The hours the field's whole text gives: an optional sign and decimal digits, blanks
// around them allowed ("+5" is 5, "007" is 7). Digits beyond the int32 range saturate, so
// they stay above 32 or below 1. Anything else ("1e3", "8h", an empty field) is no number
// and reads as 0, below 1.
int32_t CalibrationIntervalOfText(const char* text);

// What pressing Calibrate changes when it stores the choice: the specular mode (kept as 0 or
// 1), and the measuring conditions the calibration depends on (aperture, measurement mode,
// UV content).
struct ConditionsChange {
    bool specular;
    bool measuring;
};
int32_t StoredSpecular(const CalibrationConditions& choice);
ConditionsChange ChangeOfConditions(const CalibrationConditions& current, const CalibrationConditions& choice);
