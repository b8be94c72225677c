// corvane-host: a command-line colour application for Corvane32.dll, used for the demo and
// the benchmark.
#include "host_context.h"

#include <cstdio>

namespace {
int Run(HostContext& host)
{
    switch (host.options.command) {
    case HostCommand::Info: return RunInfo(host);
    case HostCommand::Calibrate: return RunCalibrate(host);
    case HostCommand::Measure: return RunMeasure(host);
    case HostCommand::Demo: return RunDemo(host);
    case HostCommand::Bench: return host.options.soak ? RunSoak(host) : RunBench(host);
    case HostCommand::Set: return RunSet(host);
    default: return 2;
    }
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseHostArguments(args);
    if (parsed.options.command == HostCommand::Help) {
        std::printf("%s", HostUsage().c_str());
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "corvane-host: %s\n%s", parsed.error.c_str(), HostUsage().c_str());
        return 2;
    }
    int code;
    {
        HostContext host;
        host.options = parsed.options;
        code = Run(host);
        // The session, the camera and the window go before the DLL is unloaded.
        host.camera.reset();
        host.window.reset();
        host.driver.Unload();
    }
    std::fflush(stdout);
    return code;
}
