/*
 * Maps a specular mode to its radio, and a radio click back to a mode.
 */
#include "core/optics/sci_sce_choice.h"

#include "resources/resource_ids.h"

int SpecularRadioFor(int32_t specular)
{
    // Only the low byte counts, so 0x101 shows Included.
    switch (specular & 0xFF) {
    case 0: return IDC_SPECULAR_EXCLUDED;
    case 1: return IDC_SPECULAR_INCLUDED;
    default: return 0;
    }
}

bool ChooseSpecularRadio(int id, int32_t* choice)
{
    if (id == IDC_SPECULAR_INCLUDED)
        *choice = 1;
    else if (id == IDC_SPECULAR_EXCLUDED)
        *choice = 0;
    else
        return false;
    return true;
}
