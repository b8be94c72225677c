// The dialog procedures the driver exports under their plain names (through the .def file),
// for hosts that run the driver's dialogs themselves; the driver's own calls use them too.
#pragma once
#include <windows.h>

extern "C" {
INT_PTR CALLBACK DerezUv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DerezSpot(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DerezGloss(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DerezCutoff(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The calibration conditions dialog, whose Calibrate runs the calibration sequence.
INT_PTR CALLBACK Calibration(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HowToKeepAnIdiotBusy(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
