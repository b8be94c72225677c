// The event thread's loop, with a communication library whose event wait fails at once.
#include <gtest/gtest.h>

#include "instrument/comm_library.h"
#include "instrument/corvane.h"

#include <atomic>

DWORD WINAPI CheckEventsThread(LPVOID parameter);

namespace {

struct FailingWaits {
    std::atomic<int> calls{0};
    DWORD ticks[5] = {};
    HANDLE fifth = nullptr;
} failing;

int __stdcall RegisterNothing(unsigned) { return 0; }

int __stdcall WaitFailingAtOnce(int, int* kind, char* port, int, unsigned* code, unsigned char*, int,
                                int* dataLength)
{
    int n = failing.calls++;
    if (n < 5)
        failing.ticks[n] = GetTickCount();
    if (n == 4)
        SetEvent(failing.fifth);
    *kind = 0;
    *code = 0;
    *dataLength = 0;
    port[0] = '\0';
    return 614;   // "component not initialised", at once
}

} // namespace

TEST(EventThread, AWaitThatFailsAtOnceIsAskedAgainOnlyAfterAPause)
{
    failing.fifth = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Comm = CommLibrary();
    Comm.registerEventMessage = RegisterNothing;
    Comm.waitForEventDataEx = WaitFailingAtOnce;
    Corvane device{Corvane::DefaultsOnly{}};
    device.nConnecting = 1;   // the loop goes on while a link is being connected

    HANDLE thread = CreateThread(nullptr, 0, CheckEventsThread, &device, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(failing.fifth, 30000));
    device.bStopEvents = true;
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 30000));
    CloseHandle(thread);
    CloseHandle(failing.fifth);
    Comm = CommLibrary();

    // Pauses of 10, 20, 40 and 80 ms lie between the first wait and the fifth; without them
    // the five follow each other within a millisecond.
    EXPECT_GE(failing.ticks[4] - failing.ticks[0], 120u);
}
