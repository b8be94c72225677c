// corvane-simctl.exe: talks to a running simulator, or starts and stops one.
//   corvane-simctl [--port N] COMMAND [ARGS...]       e.g.  tile green | fault error 1303 | status
//   corvane-simctl [--port N] start [--usb] [SIMULATOR OPTIONS...]
//   corvane-simctl [--port N] stop
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim_control.h"
#include "sim_process.h"

namespace {

int Usage()
{
    // Returns 2 for a usage error, apart from 1 for a failed command.
    std::fprintf(stderr,
                 "usage: corvane-simctl [--port N] COMMAND [ARGS...]\n"
                 "       corvane-simctl [--port N] start [--usb] [SIMULATOR OPTIONS...]\n"
                 "       corvane-simctl [--port N] stop\n"
                 "commands: status, tile T, calibration ok|fail, identity NAME VALUE, seed N,\n"
                 "          fault error CODE [measure|xml|any], fault lostlink, fault slow MS,\n"
                 "          fault malformed, fault die, fault clear, detach, attach, reattach,\n"
                 "          event CODE [ERRORCODE], quit, kill\n");
    return 2;
}

// first is the index just after "start". --usb is recognised only in that position. Each remaining
// argument is quoted and joined with spaces, so arguments containing blanks survive the child's
// command line. Without --port, the USB device uses its own port and the emulator uses the
// configured one.
int Start(int argc, char** argv, int first, int port, bool portGiven)
{
    bool usb = first < argc && std::string(argv[first]) == "--usb";
    if (usb)
        ++first;
    std::string options;
    for (int i = first; i < argc; ++i)
        options += std::string(i > first ? " " : "") + "\"" + argv[i] + "\"";
    if (!portGiven)
        port = usb ? simctl::kUsbDevicePort : simctl::ConfiguredEmulatorPort();
    simctl::SimulatorProcess process;
    if (!process.Start(usb ? simctl::kUsbDeviceExe : simctl::kEmulatorExe, static_cast<uint16_t>(port),
                       options, 30000, false)) {
        std::fprintf(stderr, "corvane-simctl: %s\n", process.Error().c_str());
        return 1;
    }
    std::printf("started process %lu on port %d\n", static_cast<unsigned long>(process.ProcessId()), port);
    process.Release();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int port = simctl::ConfiguredEmulatorPort();
    bool portGiven = false;
    int i = 1;
    // --port is recognised only as the first argument, and only when a value follows it.
    if (i + 1 < argc && std::string(argv[i]) == "--port") {
        port = std::atoi(argv[i + 1]);
        portGiven = true;
        i += 2;
    }
    // A non-numeric port makes atoi return 0, which is rejected here just like a missing command.
    if (i >= argc || port <= 0 || port > 65535)
        return Usage();
    if (std::string(argv[i]) == "start")
        return Start(argc, argv, i + 1, port, portGiven);
    std::string command;
    // The command words are rejoined with single spaces, so "fault error 1303 any" reaches the
    // simulator as one line.
    for (int k = i; k < argc; ++k)
        command += std::string(k > i ? " " : "") + argv[k];
    if (command == "stop")
        command = "quit";
    std::string reply = simctl::SimControl(static_cast<uint16_t>(port)).Send(command);
    std::printf("%s\n", reply.c_str());
    // The exit code is 0 only for an "OK" reply. Any "ERR", including a transport error, gives 1.
    return reply.compare(0, 2, "OK") == 0 ? 0 : 1;
}
