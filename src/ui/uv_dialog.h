// Dialog 26024, the UV content: "0 % UV" (the FL40 filter in place) or "100 % UV".
#pragma once
#include <windows.h>

// The dialog's procedure; the driver exports it as "DerezUv".
INT_PTR CALLBACK UvDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 26024 from hResources, owned by `owner`: 0 when closed, -1 when it cannot be
// shown.
INT_PTR RunUvDialog(HWND owner);
