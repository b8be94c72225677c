// corvane-host calibrate: the calibration as an operator makes it, through the driver's
// calibration dialog (spCalibration). Each tile prompt gets its tile put under the emulator's
// port as it appears; the operator answers (or, with --auto, the dialog camera).
#include "host_context.h"
#include "host_steps.h"
#include "prompt_tiles.h"

#include <cstdio>

bool CalibrateInstrument(HostContext& host, const InstrumentSession& session, std::string* error)
{
    std::string tileError;
    host.camera->SetWatcher([&host, &tileError](const SeenDialog& seen) {
        std::string tile = TileForPrompt(seen.caption, seen.statics);
        if (tile.empty())
            return;
        std::string reply;
        if (!host.emulator.Command("tile " + tile, &reply)) {
            if (tileError.empty())
                tileError = reply;
            return;
        }
        std::printf("emulator: %s tile under the port\n", tile.c_str());
        std::fflush(stdout);
    });
    bool calibrated = session.Calibrate();
    host.camera->SetWatcher(nullptr);
    if (!tileError.empty()) {
        *error = "the emulator did not put the tile under the port: " + tileError;
        return false;
    }
    if (!calibrated) {
        *error = "not calibrated: the calibration was cancelled or a step failed (the driver's message says why)";
        return false;
    }
    std::printf("calibrated\n");
    return true;
}

int RunCalibrate(HostContext& host)
{
    std::string error;
    auto session = host.PrepareAndConnect(&error);
    if (!session || !CalibrateInstrument(host, *session, &error))
        return Fail(error);
    return 0;
}
