#include "host_options.h"

#include <cerrno>
#include <cstdlib>

namespace {

HostCommand CommandNamed(const std::string& name)
{
    if (name == "info") return HostCommand::Info;
    if (name == "calibrate") return HostCommand::Calibrate;
    if (name == "measure") return HostCommand::Measure;
    if (name == "demo") return HostCommand::Demo;
    if (name == "bench") return HostCommand::Bench;
    if (name == "help" || name == "--help" || name == "-h") return HostCommand::Help;
    return HostCommand::None;
}

// A whole decimal number from 1 to limit; anything else is refused.
bool PositiveCount(const std::string& text, int limit, int* value)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    long n = std::strtol(text.c_str(), nullptr, 10);
    if (n < 1 || n > limit)
        return false;
    *value = static_cast<int>(n);
    return true;
}

struct CountOption {
    const char* name;
    int HostOptions::*field;
    int limit;
    HostCommand only;
};

const CountOption kCounts[] = {
    {"--samples", &HostOptions::samples, 10000, HostCommand::Measure},
    {"--repeat", &HostOptions::repeat, 100000, HostCommand::Bench},
    {"--cycles", &HostOptions::cycles, 100000, HostCommand::Bench},
    {"--measurements", &HostOptions::measurements, 1000000, HostCommand::Bench},
};

} // namespace

ParseResult ParseHostArguments(const std::vector<std::string>& args)
{
    ParseResult result;
    HostOptions& o = result.options;
    if (args.empty()) {
        result.error = "no command given";
        return result;
    }
    o.command = CommandNamed(args[0]);
    if (o.command == HostCommand::None) {
        result.error = "unknown command '" + args[0] + "'";
        return result;
    }
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--auto") {
            o.autoAnswer = true;
        } else if (a == "--no-start") {
            o.noStart = true;
        } else if (a == "--json" && o.command == HostCommand::Bench) {
            o.json = true;
        } else if (a == "--out" && hasValue) {
            o.out = args[++i];
        } else if (a == "--tile" && hasValue && o.command == HostCommand::Measure) {
            o.tile = args[++i];
        } else {
            const CountOption* count = nullptr;
            for (const CountOption& c : kCounts)
                if (a == c.name && o.command == c.only)
                    count = &c;
            if (!count) {
                result.error = "unknown option '" + a + "' for " + args[0];
                return result;
            }
            if (!hasValue || !PositiveCount(args[i + 1], count->limit, &(o.*(count->field)))) {
                result.error = a + " needs a whole number from 1 to " + std::to_string(count->limit);
                return result;
            }
            ++i;
        }
    }
    if (o.out.empty())
        result.error = "--out needs a folder";
    return result;
}

std::string HostUsage()
{
    return "usage: corvane-host COMMAND [options]\n"
           "  info                         connect and show the instrument, its settings file and calibration\n"
           "  calibrate [--auto]           black and white calibration steps\n"
           "  measure [--samples N] [--tile T] [--out DIR] [--auto]\n"
           "                               measure, print reflectances, gloss and CIELAB, write plots\n"
           "  demo [--out DIR]             start the emulator, calibrate, measure every tile and sample\n"
           "  bench [--repeat N] [--cycles N] [--measurements N] [--json]\n"
           "                               time each export path, watch memory, handles and threads\n"
           "common options:\n"
           "  --no-start   never start corvane_Simulation.exe; fail when no emulator is running\n"
           "  --auto       answer every message box with its default button\n"
           "  --out DIR    folder for plots and screenshots (default demo-output)\n"
           "exit codes: 0 success, 1 failure, 2 usage\n";
}
