// Dialog 26015, "Input of absolute white values": the white tile's certified values
// (specular excluded) from 360 to 750 nm, for the operator to check and edit, or to load
// again from the tile's files.
#pragma once
#include <windows.h>

INT_PTR CALLBACK AbsoluteWhiteDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 26015 from hResources, owned by `owner`: 1 once it has run; 0 without a
// driver object (there are no values to show) or when it cannot be shown.
int ShowAbsoluteWhiteDialog(HWND owner);
