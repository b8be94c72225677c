// The aperture warning of the calibration and aperture dialogs.
#pragma once
#include <windows.h>

// value is the notification code of the command that chose the aperture: 331 shows
// nothing, anything else the warning box 23000 + offsetPlain owned by owner.
// offsetWithSwitch is not used.
void UNI_OnSetAVWarning(HWND owner, unsigned short value, int offsetWithSwitch, int offsetPlain);
