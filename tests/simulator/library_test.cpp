// KVXCommunication.dll's own rules, with no instrument needed: initialisation, credentials,
// argument checks and clean de-initialisation.
#include <windows.h>
#include <tlhelp32.h>

#include <thread>

#include "contract_fixture.h"

namespace {

// Takes a snapshot of every thread in the system and counts those owned by this process, since the
// snapshot's process argument does not narrow thread entries.
int ThreadsOfThisProcess()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++count;
    CloseHandle(snapshot);
    return count;
}

// Every call here must be refused with 614 before init, deInit included. Even the wait with no
// data buffer gives 614 rather than an argument error.
TEST_F(LibraryTest, CallsBeforeInitGive614)
{
    char reply[64];
    int length = 0;
    int kind = 0;
    unsigned code = 0;
    const unsigned char ip[4] = {127, 0, 0, 1};
    EXPECT_EQ(api.deInit(), 614);
    EXPECT_EQ(api.registerEventMessage(0x8000019C), 614);
    EXPECT_EQ(api.waitForEventDataEx(7, &kind, reply, 25, &code, nullptr, 0, &length), 614);
    EXPECT_EQ(api.initConnection("TCPIP0"), 614);
    EXPECT_EQ(api.setIPAddressRange(ip), 614);
    EXPECT_EQ(api.SendReceive("TCPIP0", "x", 1, reply, 64, &length), 614);
    EXPECT_EQ(api.SendReceiveBin("TCPIP0", "x", 1, reply, 64, &length, 149, 1, 11), 614);
}

struct Credentials { const char* application; const char* password; };

TEST_F(LibraryTest, WrongCredentialsAreRefusedWith601AndLeaveNoState)
{
    // Each entry gets one of the two credentials wrong, down to empty strings and null pointers,
    // and every one must give 601.
    const Credentials wrong[] = {{kApplication, "mzqlines37!208"}, {kApplication, "MZQLines37!20"},
                                 {kApplication, "MZQLines37!2088"}, {kApplication, ""},
                                 {"KvxVelmontInstrumentUnit", kPassword}, {"", ""},
                                 {nullptr, kPassword}, {kApplication, nullptr}};
    for (const Credentials& c : wrong)
        EXPECT_EQ(api.init(c.application, c.password), 601)
            << (c.application ? c.application : "(null)") << " / " << (c.password ? "(given)" : "(null)");
    // A 614 from deInit shows that no refused init left the library initialised, and the correct
    // pair still succeeds afterwards.
    EXPECT_EQ(api.deInit(), 614) << "a refused init leaves the library uninitialised";
    EXPECT_EQ(api.init(kApplication, kPassword), 0);
}

TEST_F(LibraryTest, SecondInitGives602)
{
    ASSERT_EQ(api.init(kApplication, kPassword), 0);
    // A second init is refused without undoing the first: one deInit succeeds and the next gives
    // 614.
    EXPECT_EQ(api.init(kApplication, kPassword), 602);
    EXPECT_EQ(api.deInit(), 0);
    EXPECT_EQ(api.deInit(), 614);
}

TEST_F(LibraryTest, CredentialsComeFromTheSetting)
{
    // Once these variables are set they replace the built-in credentials: the usual pair is
    // refused and the pair from the variables is accepted.
    SetEnvironmentVariableA("KVX_APPLICATION", "BenchApp");
    SetEnvironmentVariableA("KVX_PASSWORD", "another secret");
    EXPECT_EQ(api.init(kApplication, kPassword), 601);
    EXPECT_EQ(api.init("BenchApp", "another secret"), 0);
}

TEST_F(LibraryTest, UnknownOrUnconfiguredPortsGive609)
{
    ASSERT_EQ(api.init(kApplication, kPassword), 0);
    char reply[64];
    int length = 0;
    EXPECT_EQ(api.initConnection("USB0"), 609) << "no USB endpoint is configured";
    EXPECT_EQ(api.initConnection("TCPIP0"), 609) << "TCP/IP was not enabled";
    EXPECT_EQ(api.initConnection("COM1"), 609);
    EXPECT_EQ(api.SendReceive("USB0", "x", 1, reply, 64, &length), 609);
    EXPECT_EQ(api.SendReceiveBin("USB0", "x", 1, reply, 64, &length, 149, 1, 11), 609);
}

TEST_F(LibraryTest, MissingArgumentsGive14)
{
    // With a USB endpoint configured, USB0 is a known port, so each 14 below comes from the
    // arguments rather than from an unknown port's 609.
    SetEnvironmentVariableA("KVX_USB_ENDPOINT", "127.0.0.1:11112");
    ASSERT_EQ(api.init(kApplication, kPassword), 0);
    char reply[64];
    int length = 0;
    EXPECT_EQ(api.initConnection(nullptr), 14);
    EXPECT_EQ(api.setIPAddressRange(nullptr), 14);
    EXPECT_EQ(api.SendReceive("USB0", nullptr, 1, reply, 64, &length), 14);
    EXPECT_EQ(api.SendReceive("USB0", "x", 0, reply, 64, &length), 14);
    EXPECT_EQ(api.SendReceive("USB0", "x", 1, nullptr, 64, &length), 14);
    EXPECT_EQ(api.SendReceive("USB0", "x", 1, reply, 0, &length), 14);
    EXPECT_EQ(api.SendReceive("USB0", "x", 1, reply, 64, nullptr), 14);
    EXPECT_EQ(api.SendReceiveBin("USB0", nullptr, 1, reply, 64, &length, 149, 1, 11), 14);
    // A negative request length counts as missing, as a zero one does for SendReceive.
    EXPECT_EQ(api.SendReceiveBin("USB0", "x", -5, reply, 64, &length, 149, 1, 11), 14);
    int kind = 0;
    unsigned code = 0;
    EXPECT_EQ(api.waitForEventDataEx(7, nullptr, reply, 25, &code, nullptr, 0, &length), 14);
    EXPECT_EQ(api.waitForEventDataEx(7, &kind, reply, 25, nullptr, nullptr, 0, &length), 14);
}

TEST_F(LibraryTest, DeInitLeavesNoThreadBehind)
{
    int before = ThreadsOfThisProcess();
    SetEnvironmentVariableA("KVX_USB_ENDPOINT", "127.0.0.1:11112");
    // TCP is enabled and a USB endpoint set in each round, so init starts a watcher per port.
    // Three rounds catch a thread left behind by any one deInit.
    for (int round = 0; round < 3; ++round) {
        api.enableTCPIPConnections();
        ASSERT_EQ(api.init(kApplication, kPassword), 0);
        EXPECT_GT(ThreadsOfThisProcess(), before) << "one watcher per port";
        ASSERT_EQ(api.deInit(), 0);
        EXPECT_EQ(ThreadsOfThisProcess(), before) << "round " << round;
    }
}

TEST_F(LibraryTest, CancelBeforeTheWaitEndsTheNextWait)
{
    ASSERT_EQ(api.init(kApplication, kPassword), 0);
    // A cancel with no wait pending is kept, and the next wait returns at once with result 0 and
    // kind 0.
    ASSERT_EQ(api.cancelWaitForEvent(), 0);
    ReceivedEvent e;
    ASSERT_TRUE(WaitForEvent(api, 7, e));
    EXPECT_EQ(e.kind, 0);
    EXPECT_EQ(e.result, 0);
}

TEST_F(LibraryTest, DeInitEndsAPendingWait)
{
    ASSERT_EQ(api.init(kApplication, kPassword), 0);
    ReceivedEvent e;
    bool returned = false;
    // started only shows that the thread is running, not that it has entered the wait, so deInit
    // may come before or during the wait; both must give 614.
    HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread waiter([&] {
        SetEvent(started);
        returned = WaitForEvent(api, 7, e);
    });
    WaitForSingleObject(started, INFINITE);
    EXPECT_EQ(api.deInit(), 0);
    waiter.join();
    CloseHandle(started);
    // Either the wait was already inside (ended by deInit: 614) or had not yet begun (614 at once).
    EXPECT_TRUE(returned);
    EXPECT_EQ(e.kind, 0);
    EXPECT_EQ(e.result, 614);
}

}  // namespace
