// A host that unloads the driver while an instrument is open, without spClose, and goes on
// living: run as a child process so that a crash or a hang at its end is seen from outside.
#include "child_process.h"
#include "instrument_fixture.h"
#include "support/log_reader.h"
#include "support/test_paths.h"

class Unload : public InstrumentTest {
protected:
    ScratchFolder output_{"unload-host"};
};

TEST_F(Unload, WithoutCloseTheSessionStaysAndTheHostLives)
{
    LogEnvironment log("1");
    StartEmulator("--tile white --catalog 6834");
    HostRun run = RunProgram(ExecutableDirectory() + "\\unload_host.exe",
                             std::string("\"") + CORVANE_BIN_DIR + "\" \"" + log.LogPath() + "\"",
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
}
