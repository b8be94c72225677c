// Dialog 26009, the specular component: "Included" or "Excluded".
#pragma once
#include <windows.h>

// The dialog's procedure; the driver exports it as "DerezGloss".
INT_PTR CALLBACK GlossDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 26009 from hResources, owned by `owner`: 0 when closed, -1 when it cannot be
// shown.
INT_PTR RunGlossDialog(HWND owner);
