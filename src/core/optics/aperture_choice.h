// The aperture dialog's decisions: which radios show the driver object's aperture and
// measurement mode, what a click chooses, and what Ok changes.
#pragma once
#include <cstdint>

// Aperture 0 extra large, 1 large, 2 medium; measurement mode 0 reflectance, 1 total
// transmission, 2 regular transmission; specular 0 excluded, 1 included.
struct SpotSettings {
    int32_t aperture;
    int32_t measMode;
    int32_t specular;
    bool operator==(const SpotSettings& other) const
    {
        return aperture == other.aperture && measMode == other.measMode && specular == other.specular;
    }
    bool operator!=(const SpotSettings& other) const { return !(*this == other); }
};

// The choice when the dialog opens: the driver object's settings, with the specular
// component included outside reflectance (transmission is measured with it).
SpotSettings SpotChoiceAtStart(const SpotSettings& current);

// An aperture radio: the aperture it chooses and the codes of its aperture plate warning.
struct ApertureRadio {
    int id;
    int32_t aperture;
    int offsetWithSwitch;
    int offsetPlain;   // the warning is message 23000 + offsetPlain
};
// The aperture radio with this control id; null for any other id.
const ApertureRadio* ApertureRadioWithId(int id);
// The radio showing an aperture; 0 (none) for a value outside 0..2.
int ApertureRadioFor(int32_t aperture);
// Only the medium aperture can be chosen: the radios of the others are hidden.
bool ApertureRadioShown(int id);

// The mode radio showing a measurement mode; 0 (none) for a value outside 0..2.
int ModeRadioFor(int32_t measMode);
// A click on a mode radio: the mode it chooses, and the specular component included with
// either transmission. False, choice unchanged, for any other id.
bool ChooseModeRadio(int id, SpotSettings& choice);

// The settings after Ok: the chosen aperture and mode, and outside reflectance the chosen
// specular mode; in reflectance the specular mode stays as it is. Any difference from
// `current` is a change of the measuring conditions.
SpotSettings SpotSettingsAfterOk(const SpotSettings& current, const SpotSettings& choice);
