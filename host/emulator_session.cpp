/*
 * Makes sure a simulated instrument answers on the configured control port, starting the emulator
 * program from the host's folder when that is allowed, and sends it control commands. The probe
 * and Command both count a reply as success only when it begins with "OK".
 */
#include "emulator_session.h"

#include <windows.h>

#include <cstdio>

bool EmulatorRunning()
{
    simctl::SimControl probe(simctl::ConfiguredEmulatorPort(), 2000);
    return probe.Send("status").rfind("OK", 0) == 0;
}

bool EmulatorSession::Ensure(bool mayStart, std::string* error)
{
    if (EmulatorRunning())
        return true;
    if (!mayStart) {
        *error = "no emulator is running on 127.0.0.1:" + std::to_string(simctl::ConfiguredEmulatorPort()) +
                 " and --no-start was given. Start one with 'corvane-simctl start' (see docs/simulator.md) "
                 "or leave out --no-start.";
        return false;
    }
    std::string exe = simctl::ProgramFolder() + "\\" + simctl::kEmulatorExe;
    if (GetFileAttributesA(exe.c_str()) == INVALID_FILE_ATTRIBUTES) {
        *error = std::string(simctl::kEmulatorExe) + " was not found beside corvane-host.exe (" + exe +
                 "). Build it: cmake --build build --target corvane_simulation.";
        return false;
    }
    std::fprintf(stderr, "starting %s ...\n", simctl::kEmulatorExe);
    // Reached only when nothing answered the probe, so process_ is running only for an emulator
    // this session started itself; it is started on a white tile.
    if (!process_.Start(exe, simctl::ConfiguredEmulatorPort(), "--tile white")) {
        *error = "the emulator did not start: " + process_.Error();
        return false;
    }
    return true;
}

bool EmulatorSession::Command(const std::string& command, std::string* error) const
{
    std::string reply = control_.Send(command);
    if (reply.rfind("OK", 0) == 0)
        return true;
    if (error)
        *error = "emulator control '" + command + "': " + reply;
    return false;
}
