// corvane-host calibrate: the black step on the black tile, the white step on the white tile.
#include "host_context.h"
#include "host_steps.h"

#include <cstdio>

bool CalibrateInstrument(HostContext& host, const InstrumentSession& session, std::string* error)
{
    const struct {
        const char* tile;
        const char* step;
        bool (InstrumentSession::*run)() const;
    } steps[] = {{"black", "black", &InstrumentSession::CalibrateBlack},
                 {"white", "white", &InstrumentSession::CalibrateWhite}};
    for (const auto& s : steps) {
        if (!host.emulator.Command(std::string("tile ") + s.tile, error))
            return false;
        std::printf("emulator: %s tile under the port; %s calibration ...\n", s.tile, s.step);
        std::fflush(stdout);
        if (!(session.*s.run)()) {
            *error = std::string("the ") + s.step + " calibration step failed (the driver's message says why)";
            return false;
        }
    }
    std::printf("calibrated\n");
    return true;
}

int RunCalibrate(HostContext& host)
{
    std::string error;
    if (!host.Prepare(host.options.autoAnswer, std::string(), &error))
        return Fail(error);
    std::fprintf(stderr, "connecting ...\n");
    InstrumentSession session(host.driver, host.window->Handle());
    if (!session.Open(&error) || !CalibrateInstrument(host, session, &error))
        return Fail(error);
    return 0;
}
