/*
 * Decides how the aperture dialog shows and changes the spot settings, by looking up radio ids,
 * apertures and measurement modes in small tables. Outside reflectance the specular mode is forced
 * to included while the dialog is open. In reflectance, Ok keeps the driver object's specular
 * mode.
 */
#include "core/optics/aperture_choice.h"

#include "resources/resource_ids.h"

namespace {
const ApertureRadio kApertureRadios[] = {
    {IDC_APERTURE_XLAV, 0, 81, 10},
    {IDC_APERTURE_MAV, 2, 93, 12},
    {IDC_APERTURE_LAV, 1, 82, 11},
};
// Indexed by measurement mode, so the order must stay reflectance, total transmission, regular
// transmission.
const int kModeRadios[] = {IDC_MODE_REFLECTANCE, IDC_MODE_TOTAL_TRANSMISSION, IDC_MODE_REGULAR_TRANSMISSION};
constexpr int32_t kReflectance = 0;
constexpr int32_t kSpecularIncluded = 1;
} // namespace

SpotSettings SpotChoiceAtStart(const SpotSettings& current)
{
    SpotSettings choice = current;
    if (choice.measMode != kReflectance)
        choice.specular = kSpecularIncluded;
    return choice;
}

const ApertureRadio* ApertureRadioWithId(int id)
{
    for (const ApertureRadio& radio : kApertureRadios)
        if (radio.id == id)
            return &radio;
    return nullptr;
}

int ApertureRadioFor(int32_t aperture)
{
    for (const ApertureRadio& radio : kApertureRadios)
        if (radio.aperture == aperture)
            return radio.id;
    return 0;
}

bool ApertureRadioShown(int id)
{
    return id == IDC_APERTURE_MAV;
}

int ModeRadioFor(int32_t measMode)
{
    return (measMode >= 0 && measMode <= 2) ? kModeRadios[measMode] : 0;
}

bool ChooseModeRadio(int id, SpotSettings& choice)
{
    for (int32_t mode = 0; mode <= 2; ++mode) {
        if (kModeRadios[mode] != id)
            continue;
        choice.measMode = mode;
        if (mode != kReflectance)
            choice.specular = kSpecularIncluded;
        return true;
    }
    return false;
}

SpotSettings SpotSettingsAfterOk(const SpotSettings& current, const SpotSettings& choice)
{
    SpotSettings after = choice;
    // Example: current specular 0. A click on total transmission sets the choice's specular to 1,
    // and a click back on reflectance leaves it 1, yet Ok still keeps 0.
    if (choice.measMode == kReflectance)
        after.specular = current.specular;
    return after;
}
