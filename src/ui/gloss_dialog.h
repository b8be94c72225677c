// Dialog 26009, the specular component: "Included" or "Excluded".
#pragma once
#include <windows.h>

extern "C" INT_PTR CALLBACK DerezGloss(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 26009 from hResources, owned by `owner`: 0 when closed, -1 when it cannot be
// shown.
INT_PTR RunGlossDialog(HWND owner);
