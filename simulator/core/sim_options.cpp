/*
 * Turns the simulator's command-line arguments into Options. Server settings are parsed into
 * fields, while start-state options are rewritten by StartCommand as control command lines and
 * queued in startCommands in command-line order. Parsing stops at the first error, which is left
 * as text in Options::error.
 */
#include "sim_options.h"

#include "instrument.h"

namespace sim {
namespace {

// Consumes the argument after option i and moves i onto it, so the loop in ParseOptions skips it;
// false when option i is the last argument.
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& value)
{
    if (i + 1 >= args.size())
        return false;
    value = args[++i];
    return true;
}

bool ParsePort(const std::string& text, uint16_t& port)
{
    uint32_t v = 0;
    // Port 0 is refused here; a port chosen by the system is asked for with --free-port instead.
    if (!ParseUnsigned(text, v) || v == 0 || v > 65535)
        return false;
    port = static_cast<uint16_t>(v);
    return true;
}

// Options that only set start state; each maps to one control command.
bool StartCommand(const std::string& option, const std::string& value, std::string& command)
{
    if (option == "--tile") command = "tile " + value;
    else if (option == "--calibration") command = "calibration " + value;
    else if (option == "--serial") command = "identity SerialNumber " + value;
    else if (option == "--firmware") command = "identity FirmwareVersion " + value;
    else if (option == "--catalog") command = "identity CatalogNumber " + value;
    else if (option == "--control") command = value;
    else if (option == "--identity") {
        // Splits at the first '=', so Name=A=B becomes "identity Name A=B"; a value with no '='
        // makes the option count as unknown.
        size_t eq = value.find('=');
        if (eq == std::string::npos)
            return false;
        command = "identity " + value.substr(0, eq) + " " + value.substr(eq + 1);
    } else
        return false;
    return true;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args, uint16_t defaultPort)
{
    Options o;
    o.port = defaultPort;
    // The loop ends as soon as error is set, so only the first problem is reported.
    for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        std::string value;
        std::string command;
        if (a == "--help" || a == "-h" || a == "/?") {
            o.help = true;
        } else if (a == "--detached") {
            o.startCommands.push_back("detach");
        } else if (!TakeValue(args, i, value)) {
            o.error = "missing value or unknown option: " + a;
        } else if (a == "--port") {
            if (!ParsePort(value, o.port)) o.error = "bad port: " + value;
        } else if (a == "--free-port") {
            o.freePortFile = value;
        } else if (a == "--ready-event") {
            o.readyEvent = value;
        } else if (a == "--parent-pid") {
            if (!ParseUnsigned(value, o.parentPid)) o.error = "bad process id: " + value;
        } else if (a == "--seed") {
            if (!ParseUnsigned(value, o.seed)) o.error = "bad seed: " + value;
        } else if (a == "--idle-timeout") {
            // Zero is refused: with no time allowed, an idle connection would be closed at its
            // first read time-out.
            if (!ParseUnsigned(value, o.idleTimeoutMs) || o.idleTimeoutMs == 0)
                o.error = "bad idle time-out: " + value;
        } else if (StartCommand(a, value, command)) {
            o.startCommands.push_back(command);
        } else {
            o.error = "unknown option: " + a;
        }
    }
    return o;
}

std::string UsageText(const std::string& program, uint16_t defaultPort)
{
    // The defaults quoted here for the seed and the idle time-out repeat those of Options, so both
    // must change together.
    return "usage: " + program + " [options]\n"
           "  --port N              TCP port on 127.0.0.1 (default " + std::to_string(defaultPort) + ")\n"
           "  --free-port FILE      listen on a free port instead and write its number to FILE\n"
           "  --ready-event NAME    set this named event once listening\n"
           "  --parent-pid N        end when that process ends\n"
           "  --seed N              seed of the measurement noise (default 1)\n"
           "  --idle-timeout MS     close a connection that is no instrument link and sends\n"
           "                        no whole frame for MS milliseconds (default 10000)\n"
           "  --tile T              white, black, green, open, red, orange, yellow, blue, violet, grey, brown\n"
           "  --calibration ok|fail white calibration outcome\n"
           "  --serial S --firmware F --catalog N --identity Name=Value\n"
           "  --detached            start with no instrument attached\n"
           "  --control \"CMD\"       any control command at start (see docs/simulator.md)\n";
}

}  // namespace sim
