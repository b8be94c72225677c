/*
 * Shows an OK box titled "Corvane", with a null text shown as empty.
 */
#include "ui/corvane_box.h"

#include "module/call_context.h"

void ShowCorvaneBox(HWND owner, const char* text, UINT icon)
{
    CallContextScope pumping(CallContext::Pump);
    MessageBoxA(owner, text ? text : "", "Corvane", MB_OK | icon);
}
