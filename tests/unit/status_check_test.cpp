// The status check that every instrument operation begins with, while the event thread is
// confirming a returning instrument's attach.
#include <gtest/gtest.h>

#include "instrument/comm_library.h"
#include "instrument/corvane.h"
#include "instrument/instrument_state.h"
#include "scripted_library.h"

namespace {

int linkResets = 0;

int __stdcall CountLinkReset(const unsigned char*)
{
    ++linkResets;
    return 0;
}

// Ends the attach under way unconfirmed, from inside the status check's wait (which
// dispatches the thread's messages), as the event thread does when no identity comes.
LRESULT CALLBACK EndTheAttachUnconfirmed(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_APP)
        bAttachUnderway = 0;
    return DefWindowProcA(window, message, w, l);
}

} // namespace

// The check waits for an attach that is being confirmed; once that attach has ended
// unconfirmed the instrument is gone again, and the check fails there: no link reset and no
// wait for an attach that nobody will report (about 20 s).
TEST(StatusCheck, AnAttachEndingUnconfirmedDuringTheWaitFailsTheCheck)
{
    ConnectedDriver driver("TCPIP0");
    Corvane& device = driver.Device();
    linkResets = 0;
    Comm.setIPAddressRange = CountLinkReset;   // called by every opening of the emulator's link
    bEmulator = 1;
    bDetached = 1;
    bAttached = 0;
    bAttachUnderway = 1;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = EndTheAttachUnconfirmed;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CorvaneStatusCheckTest";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, window);
    PostMessageA(window, WM_APP, 0, 0);

    EXPECT_EQ(0, device.iCheckStatus());
    EXPECT_EQ(0, linkResets) << "the link was reset and an attach waited for";
    EXPECT_TRUE(device.InstrumentKnownGone());
    DestroyWindow(window);
    bEmulator = 0;
    bAttachUnderway = 0;
}
