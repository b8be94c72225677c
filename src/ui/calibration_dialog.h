// Dialog 26016, "Calibration conditions": the conditions and time of the last calibration,
// the calibration interval, and the conditions of the next calibration, which Calibrate
// stores before it starts the calibration sequence.
#pragma once
#include <windows.h>

// What Calibrate starts once the interval and the conditions are stored: the calibration
// sequence, owned by the dialog; its result is not the dialog's.
using CalibrationSequence = int (*)(HWND owner);

// The dialog procedure, with the sequence that Calibrate runs. The driver's exported
// procedure "Calibration" gives it the driver's calibration sequence.
INT_PTR CalibrationConditionsProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                       CalibrationSequence sequence);

// Runs dialog 26016 from hResources with `procedure`, owned by `owner`: 0 when closed, -1
// when it cannot be shown.
INT_PTR RunCalibrationConditionsDialog(HWND owner, DLGPROC procedure);

// The conditions and time of the last calibration into the dialog (nothing for a null
// dialog), logged under the operation's name: with the calibration time in force...
void UNI_WritingCalibratedConds(HWND dialog);
// ...or with the time the settings file keeps for a specular mode (1 included, 0 excluded).
void ShowCalibratedConds(HWND dialog, int specular);
