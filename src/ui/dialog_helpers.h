// Small helpers shared by the dialogs: placing a dialog and moving numbers in and out of
// its controls.
#pragma once
#include <windows.h>

// Centres dialog on reference (the desktop when null), shiftDown pixels lower.
void CenterDialog(HWND dialog, HWND reference, int shiftDown);
// The value with three decimals, as FormatFixed writes it.
void SetDlgItemFloat(HWND dialog, int controlId, float value);
// The number at the start of the control's first characters, as ReadFloatText reads it.
float GetDlgItemFloat(HWND dialog, int controlId);
