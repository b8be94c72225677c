// The event thread's loop, with a communication library whose event wait fails at once.
#include <gtest/gtest.h>

#include "instrument/comm_library.h"
#include "instrument/corvane.h"
#include "instrument/instrument_state.h"

#include <atomic>
#include <cstring>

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

namespace {

struct LateAttach {
    int waits = 0;
} late;

int __stdcall OpenAnyPort(const char*) { return 0; }

int __stdcall AnswerIdentity(const char*, const char*, int, char* reply, int replySize, int* replyLength)
{
    static const char xml[] = "<Reply><String Name=\"SerialNumber\" Value=\"CV100234\" />"
                              "<String Name=\"CatalogNumber\" Value=\"6834\" /></Reply>";
    int n = static_cast<int>(sizeof xml) < replySize ? static_cast<int>(sizeof xml) : replySize;
    std::memcpy(reply, xml, static_cast<size_t>(n));
    *replyLength = n;
    return 0;
}

// The instrument comes back once; a second wait would mean the thread went on.
int __stdcall AttachOnceThenFail(int, int* kind, char* port, int portSize, unsigned* code, unsigned char*, int,
                                 int* dataLength)
{
    bool first = late.waits++ == 0;
    *kind = first ? 1 : 0;
    lstrcpynA(port, first ? "TCPIP0" : "", portSize);
    *code = 0;
    *dataLength = 0;
    return first ? 0 : 614;
}

} // namespace

// A measurement that lost its link leaves nothing connected or being connected, so the thread
// ends after the next event. When that event is the instrument coming back, nobody is left to
// hear it go again: the attach must not make the instrument usable, or the driver would go on
// with a link whose loss it can no longer notice, instead of saying it is disconnected until
// it is opened again.
TEST(EventThread, AnAttachThatNobodyWillFollowDoesNotCount)
{
    late = LateAttach();
    Comm = CommLibrary();
    Comm.registerEventMessage = RegisterNothing;
    Comm.waitForEventDataEx = AttachOnceThenFail;
    Comm.initConnection = OpenAnyPort;
    Comm.SendReceive = AnswerIdentity;
    Corvane device{Corvane::DefaultsOnly{}};
    bAttached = 0;
    device.nConnected = 0;   // as a lost link in a measurement leaves them
    device.nConnecting = 0;
    device.bDeviceConnected = false;

    HANDLE thread = CreateThread(nullptr, 0, CheckEventsThread, &device, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 30000));
    CloseHandle(thread);
    Comm = CommLibrary();

    EXPECT_EQ(1, late.waits) << "the thread went on after the attach";
    EXPECT_STREQ("CV100234", device.szDeviceSerialNumber) << "the attach was not handled";
    EXPECT_EQ(0, bAttached.load());
    EXPECT_FALSE(device.bDeviceConnected);
}
