// A host that unloads the driver while an instrument is open, without spClose, and goes on
// living: run as a child process so that a crash or a hang at its end is seen from outside.
#include "child_process.h"
#include "instrument_fixture.h"
#include "support/log_reader.h"
#include "support/operator_robot.h"
#include "support/test_paths.h"
#include "surrogate_processes.h"

class Unload : public InstrumentTest {
protected:
    ScratchFolder output_{"unload-host"};
};

TEST_F(Unload, WithoutCloseTheSessionStaysAndTheHostLives)
{
    LogEnvironment log("1");
    StartEmulator("--tile white --catalog 6834");
    HostRun run = RunProgram(ExecutableDirectory() + "\\unload_host.exe",
                             std::string("\"") + CommLibraryFolder() + "\" \"" + log.LogPath() + "\"",
                             output_.Path() + "\\run.txt");
    EXPECT_EQ(0u, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("unloaded without spClose; driver still loaded\n"
              "spInitialize again: -1\n"   // the same driver, its session still open
              "measured: yes\n"
              "spClose: 1\n"
              "spInitialize after spClose: 1\n"
              "closed and unloaded; driver gone\n"
              "ending with a session open\n"))
        << run.output;
    // With the library in its surrogate: none outlives the host that let the driver go.
    EXPECT_TRUE(SurrogatesOfEnd(run.processId));
}

// A communication library that never lets the event thread go: the failed open ends the thread
// the hard way, and the host's FreeLibrary after spClose still unloads the driver.
TEST(UnloadAfterClose, ATerminatedEventThreadHoldsTheDriverNoLonger)
{
    LogEnvironment log("1");
    OperatorRobot robot;   // answers "Unable to connect to Corvane on ..."
    const std::string driverFile = ExecutableDirectory() + "\\Corvane32.dll";
    {
        DriverHost host(driverFile, CORVANE_DEAF_LIBRARY_DIR);
        InitBuffers b;
        EXPECT_EQ(0, CallInitialize(host, b));
        EXPECT_EQ(1, host.spClose());
    }
    EXPECT_EQ(1u, log.CountOf("event thread did not end; terminating it")) << log.ReadLog();
    EXPECT_EQ(nullptr, GetModuleHandleA(driverFile.c_str())) << "the driver stayed loaded after the host let it go";
}
