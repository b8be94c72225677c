// Dialog 26029, the aperture. Of its three radios only Medium is shown.
#pragma once
#include <windows.h>

// The dialog's procedure; the driver exports it as "DerezSpot".
INT_PTR CALLBACK SpotDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 26029 from hResources, owned by `owner`: 0 when closed, -1 when it cannot be
// shown.
INT_PTR RunSpotDialog(HWND owner);
