#include "instrument/wait.h"
#include "instrument/corvane.h"
#include "module/call_context.h"

void PumpMessages(DWORD sleepMs)
{
    // A host window procedure or timer served here runs inside whatever export waits.
    CallContextScope pumping(CallContext::Pump);
    Sleep(sleepMs);
    MSG msg;
    int count = 0;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // WM_QUIT belongs to the host's own loop: put it back and stop serving.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (++count > 100)
            break;
        Sleep(sleepMs);
    }
}

void WaitWithMessages(DWORD ms, std::atomic<int32_t>& bWaiting)
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    try {
        if (ms != 0) {
            bWaiting = 1;
            DWORD start = GetTickCount();
            DWORD elapsed;
            while ((elapsed = GetTickCount() - start) < ms) {
                SetCursor(LoadCursor(nullptr, IDC_WAIT));
                // The last step sleeps only what is left, so a wait ends on time rather
                // than up to one pump step late.
                DWORD left = ms - elapsed;
                PumpMessages(left < kPumpStepMs ? left : kPumpStepMs);
            }
        }
    } catch (...) {
    }
    SetCursor(previous);
    bWaiting = 0;
}

void Corvane::WaitMs(DWORD ms)
{
    WaitWithMessages(ms, bWaiting);
}
