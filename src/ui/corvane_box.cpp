#include "ui/corvane_box.h"

void ShowCorvaneBox(HWND owner, const char* text, UINT icon)
{
    MessageBoxA(owner, text ? text : "", "Corvane", MB_OK | icon);
}
