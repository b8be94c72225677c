// Message boxes with composed texts under the caption "Corvane".
#pragma once
#include <windows.h>

// Modal box with an OK button; icon is MB_ICONEXCLAMATION or MB_ICONINFORMATION.
void ShowCorvaneBox(HWND owner, const char* text, UINT icon);
