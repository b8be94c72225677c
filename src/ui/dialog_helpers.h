// Small helpers shared by the dialogs: placing a dialog, painting the driver's icon and moving
// numbers in and out of its controls.
#pragma once
#include <windows.h>

// Centres dialog on reference (the desktop when null), shiftDown pixels lower.
void CenterDialog(HWND dialog, HWND reference, int shiftDown);
// Paints the dialog (its WM_PAINT) with the driver's icon in the frame control frameId.
void PaintDriverIcon(HWND dialog, int frameId);
// The value with three decimals, as FormatFixed writes it.
void SetDlgItemFloat(HWND dialog, int controlId, float value);
// The number at the start of the control's first characters, as ReadFloatText reads it.
float GetDlgItemFloat(HWND dialog, int controlId);
