// Dialog 26008, the cut-off filter: the FL40 filter (0 % UV) or none (100 % UV).
#pragma once
#include <windows.h>

// The dialog's procedure; the driver exports it as "DerezCutoff".
INT_PTR CALLBACK CutoffDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 26008 from hResources, owned by `owner`: 0 when closed, -1 when it cannot be
// shown.
INT_PTR RunCutoffDialog(HWND owner);
