/*
 * Turns a filter request or the UV radios into a UV mode, and a mode into the radio that shows it.
 */
#include "core/optics/uv_choice.h"

#include "resources/resource_ids.h"

bool UvModeForRequest(int cutoff, float uvPercent, int32_t* uvMode)
{
    if (cutoff != 0)
        return false;
    // The comparisons are exact, so 50 % or 99.9 % yields false.
    if (uvPercent == 0.0f) {
        *uvMode = kUvExcluded;
        return true;
    }
    if (uvPercent == 100.0f) {
        *uvMode = kUvIncluded;
        return true;
    }
    return false;
}

int UvRadioFor(int32_t uvMode)
{
    return uvMode == kUvIncluded ? IDC_UV_INCLUDED : IDC_UV_EXCLUDED;
}

int32_t UvChoiceFromRadios(int32_t start, bool excludedChecked, bool includedChecked)
{
    int32_t choice = start;
    if (excludedChecked)
        choice = kUvExcluded;
    // Checked after excluded, so when both are checked, included wins.
    if (includedChecked)
        choice = kUvIncluded;
    return choice;
}
