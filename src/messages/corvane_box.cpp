/*
 * Shows a driver message box, marking the thread as pumping while it is open.
 */
#include "messages/corvane_box.h"

#include "module/call_context.h"
#include "messages/live_owner.h"

void ShowCorvaneBox(HWND owner, const char* text, UINT icon)
{
    CallContextScope pumping(CallContext::Pump);
    MessageBoxA(LiveOwner(owner), text ? text : "", "Corvane", MB_OK | icon);
}
