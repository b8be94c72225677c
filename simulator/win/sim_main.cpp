// Entry point of both simulator executables: corvane_Simulation.exe (the maker's emulator,
// reached by TCP) and corvane_usbdevice.exe (an instrument the library sees on "USB0").
// SIM_DEFAULT_PORT and SIM_DEVICE_NAME are set by the build for each.
#include <winsock2.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "instrument.h"
#include "sim_options.h"
#include "sim_server.h"
#include "socket_io.h"

namespace {

// Ends the simulator when the process that started it ends, so that a crashed test
// program never leaves an instrument behind for the next test.
void WatchParent(uint32_t pid)
{
    HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (parent == nullptr)
        ExitProcess(5);  // already gone
    std::thread([parent] {
        WaitForSingleObject(parent, INFINITE);
        ExitProcess(0);
    }).detach();
}

bool SignalReady(const std::string& name)
{
    HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (event == nullptr)
        return false;
    SetEvent(event);
    CloseHandle(event);
    return true;
}

// Written whole before the ready event is set, so that whoever waits for the event reads
// the complete number.
bool WritePortFile(const std::string& path, uint16_t port)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    bool written = std::fprintf(file, "%u\n", port) > 0;
    return std::fclose(file) == 0 && written;
}

int Fail(int code, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", SIM_DEVICE_NAME, text.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    sim::Options options = sim::ParseOptions(args, SIM_DEFAULT_PORT);
    if (options.help) {
        std::printf("%s", sim::UsageText(argv[0], SIM_DEFAULT_PORT).c_str());
        return 0;
    }
    if (!options.error.empty())
        return Fail(2, options.error + "\n" + sim::UsageText(argv[0], SIM_DEFAULT_PORT));
    if (options.parentPid != 0)
        WatchParent(options.parentPid);

    sim::Instrument instrument(SIM_DEVICE_NAME, options.seed);
    for (const std::string& command : options.startCommands) {
        sim::ControlOutcome outcome = instrument.Control(command);
        if (outcome.text.compare(0, 2, "OK") != 0)
            return Fail(2, "start command '" + command + "': " + outcome.text);
    }
    if (!net::Startup())
        return Fail(3, "Winsock start-up failed");
    sim::SimServer server(instrument, options.idleTimeoutMs);
    std::string error;
    bool freePort = !options.freePortFile.empty();
    if (!server.Listen(freePort ? 0 : options.port, &error))
        return Fail(3, error);
    uint16_t port = server.Port();
    if (freePort && !WritePortFile(options.freePortFile, port))
        return Fail(4, "cannot write the port to " + options.freePortFile);
    if (!options.readyEvent.empty() && !SignalReady(options.readyEvent))
        return Fail(4, "no ready event named " + options.readyEvent);
    std::printf("%s listening on 127.0.0.1:%u\n", SIM_DEVICE_NAME, port);
    std::fflush(stdout);
    server.Run();
    net::Cleanup();
    return 0;
}
