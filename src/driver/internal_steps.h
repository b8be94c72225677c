// Internal steps of the export layer, each logging its own name.
#pragma once
#include <windows.h>
#include "Corvane32.h"

int32_t UNI_StartingPoint();   // always 0
int32_t UNI_ValidPoints();     // the driver object's nPoints (31)

// The aperture warning of the option dialogs (notification code 331 shows nothing).
void UNI_OnSetAVWarning(HWND owner, unsigned short value, int offsetWithSwitch, int offsetPlain);

