#pragma once
// Command line of the simulator executables. Start-state options become control commands,
// so the command line and the control channel share one vocabulary.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct Options {
    uint16_t port = 0;
    // When set: listen on a free port the system picks and write its number to this file
    // before the ready event, so that simulators started side by side never share a port.
    std::string freePortFile;
    std::string readyEvent;   // named event set once the simulator listens
    uint32_t parentPid = 0;   // the simulator ends when this process ends
    uint32_t seed = 1;
    // A connection that is no instrument link and sends no whole frame for this long is
    // closed, so that a silent client cannot hold a slot for ever.
    uint32_t idleTimeoutMs = 10000;
    std::vector<std::string> startCommands;
    bool help = false;
    std::string error;        // non-empty when the command line is wrong
};

Options ParseOptions(const std::vector<std::string>& args, uint16_t defaultPort);
std::string UsageText(const std::string& program, uint16_t defaultPort);

}  // namespace sim
