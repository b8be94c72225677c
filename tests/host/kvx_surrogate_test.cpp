// The communication library in its surrogate process (CVNKvxSurrogate=1): the surrogate's end
// in the middle of a measurement, a host that ends without closing, two hosts side by side, a
// surrogate that cannot start, and who may open the surrogate's pipes.
#include <thread>

#include "child_process.h"
#include "instrument_fixture.h"
#include "pipe_endpoints.h"
#include "support/log_reader.h"
#include "support/scratch_folder.h"
#include "support/test_paths.h"
#include "surrogate_processes.h"

namespace {

class LibrarySurrogate : public InstrumentTest {
protected:
    LibrarySurrogate()
    {
        env_.Set("CVNKvxSurrogate", "1");
        env_.Set("CORVANE_TEST_LIBRARY_DIR", SurrogateLibraryFolder());
    }

    void Calibrate()
    {
        ASSERT_TRUE(Control().Ok("tile black"));
        ASSERT_EQ(1, host_->spSilentBlackCalibration());
        ASSERT_TRUE(Control().Ok("tile white"));
        ASSERT_NE(0, host_->spSilentWhiteCalibration());
    }
};

// Ends the process `id` and waits until it has ended.
bool EndProcess(DWORD id)
{
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (!process)
        return false;
    bool ended = TerminateProcess(process, 9) && WaitForSingleObject(process, 20000) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

TEST_F(LibrarySurrogate, EndedInTheMiddleOfAMeasurement)
{
    LogEnvironment log("1");
    StartEmulator();
    ASSERT_EQ(1, Open());
    std::vector<DWORD> first = SurrogatesOf(GetCurrentProcessId());
    ASSERT_EQ(1u, first.size());
    Calibrate();
    // The instrument keeps the measurement unanswered while the surrogate is ended.
    ASSERT_TRUE(Control().Ok("fault stopreading"));
    bool ended = false;
    const char* measuring = "DoGetMeasure - START";   // the calibration's tile measurements wrote it too
    size_t measured = log.CountOf(measuring);
    std::thread killer([&] { ended = log.WaitForText(measuring, measured + 1) && EndProcess(first[0]); });
    float spectrum[31] = {0};
    EXPECT_EQ(0, host_->spMeasure(nullptr, spectrum));
    killer.join();
    ASSERT_TRUE(ended);
    // As for any measurement whose link is lost: the library's result, then the export's box.
    ASSERT_EQ(2u, robot_.WindowCount()) << log.ReadLog();
    EXPECT_EQ("Error: [611] - Connection closed.", robot_.Window(0).text);
    EXPECT_EQ("Flash unit failure", robot_.Window(1).text);
    EXPECT_EQ(1u, log.CountOf("KvxSurrogate - ended: it ended")) << log.ReadLog();
    EXPECT_EQ(1, host_->spClose());

    // The next spInitialize starts a surrogate of its own, and measures through it.
    ASSERT_TRUE(Control().Ok("fault clear"));
    ASSERT_EQ(1, CallInitialize(*host_, init_));
    std::vector<DWORD> second = SurrogatesOf(GetCurrentProcessId());
    ASSERT_EQ(1u, second.size());
    EXPECT_NE(first[0], second[0]);
    Calibrate();
    EXPECT_EQ(1, host_->spMeasure(nullptr, spectrum));
    EXPECT_GT(spectrum[15], 0.5f);
}

// Two hosts at once, each with a surrogate of its own; ended from outside, each takes its
// surrogate with it.
TEST_F(LibrarySurrogate, EachHostHasItsOwnAndNoneOutlivesItsHost)
{
    StartEmulator();
    struct Held {
        HANDLE open = nullptr;
        PROCESS_INFORMATION process = {};
    } hosts[2];
    ScratchFolder output{"held-host"};
    for (int i = 0; i < 2; ++i) {
        std::string event = "CorvaneHeldHost." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(i);
        hosts[i].open = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
        std::string line = "\"" + ExecutableDirectory() + "\\held_host.exe\" \"" + SurrogateLibraryFolder() + "\" " + event;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &hosts[i].process));
    }
    std::vector<DWORD> surrogates;
    for (Held& h : hosts) {
        HANDLE waits[2] = {h.open, h.process.hProcess};
        ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, waits, FALSE, 60000)) << "the host did not open";
        std::vector<DWORD> own = SurrogatesOf(h.process.dwProcessId);
        ASSERT_EQ(1u, own.size());
        surrogates.push_back(own[0]);
    }
    EXPECT_NE(surrogates[0], surrogates[1]);
    for (Held& h : hosts) {
        EXPECT_TRUE(EndProcess(h.process.dwProcessId));
        EXPECT_TRUE(SurrogatesOfEnd(h.process.dwProcessId)) << "a surrogate outlived its host";
        CloseHandle(h.process.hThread);
        CloseHandle(h.process.hProcess);
        CloseHandle(h.open);
    }
}

// A driver whose folder lacks the surrogate program says so, naming it, and opens nothing.
TEST(SurrogateMissing, InitializeNamesTheProgram)
{
    ScopedEnvironment env;
    env.Set("CVNKvxSurrogate", "1");
    OperatorRobot robot;
    ScratchFolder folder{"no-surrogate"};
    const std::string driverFile = folder / "Corvane32.dll";
    ASSERT_TRUE(CopyFileA((ExecutableDirectory() + "\\Corvane32.dll").c_str(), driverFile.c_str(), FALSE));
    {
        DriverHost host(driverFile, SurrogateLibraryFolder());
        InitBuffers b;
        EXPECT_EQ(0, CallInitialize(host, b));
        ASSERT_EQ(1u, robot.WindowCount());
        EXPECT_EQ("Unable to start '" + folder.Path() + "\\CorvaneKvxBridge32.exe' - unable to continue.",
                  robot.Window(0).text);
        EXPECT_EQ(1, host.spClose());
    }
}

// The pipes take only the process they are meant for: the driver only the child it started,
// the surrogate only the driver that started it. This test's process stands for the foreign
// one.
TEST(SurrogatePipes, OnlyTheExpectedProcessGetsThrough)
{
    const DWORD self = GetCurrentProcessId();
    const DWORD other = self + 4;   // process ids are multiples of four: never this one
    struct Case {
        const char* name;
        DWORD expectedClient;
        bool accepted;
    } cases[] = {
        {"a foreign client is cut off", other, false},
        {"the expected client gets through", self, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = bridge::RandomPipeName();
        HANDLE server = bridge::CreateServerPipe(name);
        ASSERT_NE(INVALID_HANDLE_VALUE, server);
        // Only one instance: nobody can open a second pipe of the same name to listen on.
        EXPECT_EQ(INVALID_HANDLE_VALUE, bridge::CreateServerPipe(name));
        HANDLE client = bridge::OpenServerPipe(name, self);
        ASSERT_NE(INVALID_HANDLE_VALUE, client);
        EXPECT_EQ(c.accepted, bridge::AcceptChild(server, GetCurrentProcess(), c.expectedClient, 10000));
        DWORD written = 0;
        OVERLAPPED io = {};
        io.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        BOOL wrote = WriteFile(client, "x", 1, nullptr, &io) || GetLastError() == ERROR_IO_PENDING;
        wrote = wrote && GetOverlappedResult(client, &io, &written, TRUE);
        EXPECT_EQ(c.accepted, wrote != FALSE) << "a refused client can no longer write";
        CloseHandle(io.hEvent);
        CloseHandle(client);
        CloseHandle(server);
    }
    // The surrogate's side refuses a server that is not its driver.
    std::string name = bridge::RandomPipeName();
    HANDLE server = bridge::CreateServerPipe(name);
    ASSERT_NE(INVALID_HANDLE_VALUE, server);
    EXPECT_EQ(INVALID_HANDLE_VALUE, bridge::OpenServerPipe(name, other));
    CloseHandle(server);
}

}  // namespace

namespace {

struct BrokenSurrogateCase {
    const char* how;
    const char* logged;
};

// The driver beside the fake surrogate, whose first answer goes wrong as `c.how` says:
// spInitialize fails as on a closed link, the surrogate is ended and logged once.
void InitializeFailsWithTheBrokenSurrogate(const BrokenSurrogateCase& c)
{
    ScratchFolder folder{"fake-bridge"};
    const std::string driverFile = folder / "Corvane32.dll";
    ASSERT_TRUE(CopyFileA((ExecutableDirectory() + "\\Corvane32.dll").c_str(), driverFile.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((std::string(CORVANE_FAKE_BRIDGE_DIR) + "\\CorvaneKvxBridge32.exe").c_str(),
                          (folder / "CorvaneKvxBridge32.exe").c_str(), FALSE));
    SCOPED_TRACE(c.how);
    LogEnvironment log("1");
    ScopedEnvironment env;
    env.Set("CVNKvxSurrogate", "1");
    env.Set("CORVANE_FAKE_BRIDGE", c.how);
    OperatorRobot robot;
    {
        DriverHost host(driverFile, SurrogateLibraryFolder());
        InitBuffers b;
        EXPECT_EQ(0, CallInitialize(host, b));
        ASSERT_EQ(1u, robot.WindowCount());
        EXPECT_EQ(0u, robot.Window(0).text.find("Initialization of KVXCommunication failed: 611"))
            << robot.Window(0).text;
        EXPECT_EQ(1, host.spClose());
    }
    EXPECT_EQ(1u, log.CountOf(c.logged)) << log.ReadLog();
    EXPECT_TRUE(SurrogatesOfEnd(GetCurrentProcessId()));
}

// A surrogate that answers a call with a broken frame, another call's answer or a frame that
// is no answer is ended at once, and the call fails as on a closed link.
TEST(BrokenSurrogate, AWrongAnswerEndsItAndTheCallFails)
{
    const BrokenSurrogateCase cases[] = {
        {"malformed", "KvxSurrogate - ended: the channel broke"},
        {"wrong-id", "KvxSurrogate - ended: a malformed answer"},
        {"wrong-kind", "KvxSurrogate - ended: a malformed answer"},
    };
    for (const BrokenSurrogateCase& c : cases)
        InitializeFailsWithTheBrokenSurrogate(c);
}

// A surrogate that never answers (its library hangs) is waited for up to the call's ceiling of
// two minutes, far above the library's own time-outs, then ended: the call fails as above.
TEST(BrokenSurrogate, ASilentOneIsEndedAtTheCallsCeiling)
{
    InitializeFailsWithTheBrokenSurrogate({"silent", "KvxSurrogate - ended: no answer within the ceiling"});
}

}  // namespace
