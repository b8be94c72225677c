/*
 * Turns corvane-host's command line into HostOptions or an error text. The first argument picks
 * the command; for set, ParseSetRequest consumes the setting and its optional value before the
 * options, matching them against kSetChoices. The option loop handles flags and single-value
 * options, some allowed only for particular commands. Any other argument falls back to the kCounts
 * table of numeric options, each tied to one command and range. Bench's soak mode fills in its own
 * cycle and measurement counts unless these were given.
 */
#include "host_options.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Names must match exactly and case-sensitively; anything else gives None, which the parser
// reports as an unknown command.
HostCommand CommandNamed(const std::string& name)
{
    if (name == "info") return HostCommand::Info;
    if (name == "calibrate") return HostCommand::Calibrate;
    if (name == "measure") return HostCommand::Measure;
    if (name == "demo") return HostCommand::Demo;
    if (name == "bench") return HostCommand::Bench;
    if (name == "set") return HostCommand::Set;
    if (name == "help" || name == "--help" || name == "-h") return HostCommand::Help;
    return HostCommand::None;
}

// A whole decimal number from 1 to limit; anything else is refused.
bool PositiveCount(const std::string& text, int limit, int* value)
{
    // At most nine digits keeps strtol's result inside a 32-bit long, and a sign, space or other
    // character is refused. For example, "007" with limit 100 gives 7, while "0" and "101" are
    // refused.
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

// Describes one numeric option: its flag, the HostOptions member it fills through a
// pointer-to-member, its largest value and the single command it is accepted for.
struct CountOption {
    const char* name;
    int HostOptions::*field;
    int limit;
    HostCommand only;
};

// A flag given to a command other than its own matches no row, so --samples with bench is reported
// as an unknown option.
const CountOption kCounts[] = {
    {"--samples", &HostOptions::samples, 10000, HostCommand::Measure},
    {"--repeat", &HostOptions::repeat, 100000, HostCommand::Bench},
    {"--cycles", &HostOptions::cycles, 100000, HostCommand::Bench},
    {"--measurements", &HostOptions::measurements, 1000000, HostCommand::Bench},
};

// The settings of `set` and the values each takes; an empty value stands for none given.
struct SetChoice {
    const char* setting;
    const char* value;
    SetAction action;
};

// The rows of one setting sit together, and ValuesOf lists their values in row order. A row with
// an empty value stands for the setting's dialog, so uv alone opens the UV dialog, and spot has
// only that row.
const SetChoice kSetChoices[] = {
    {"specular", "excluded", SetAction::SpecularExcluded},
    {"specular", "included", SetAction::SpecularIncluded},
    {"specular", "", SetAction::SpecularDialog},
    {"uv", "0", SetAction::UvExcluded},
    {"uv", "100", SetAction::UvIncluded},
    {"uv", "", SetAction::UvDialog},
    {"cutoff", "fl40", SetAction::CutOffFL40},
    {"cutoff", "fl42", SetAction::CutOffFL42},
    {"cutoff", "fl46", SetAction::CutOffFL46},
    {"cutoff", "", SetAction::CutOffDialog},
    {"mode", "reflectance", SetAction::Reflectance},
    {"mode", "transmittance", SetAction::Transmittance},
    {"spot", "", SetAction::SpotDialog},
};

// The values a setting takes ("0 or 100"), and whether it has a dialog (no value).
std::string ValuesOf(const std::string& setting, bool* dialog)
{
    std::string values;
    *dialog = false;
    // For example, "uv" gives "0 or 100" with dialog true, "spot" gives an empty text with dialog
    // true, and an unknown setting gives an empty text with dialog false.
    for (const SetChoice& c : kSetChoices) {
        if (setting != c.setting)
            continue;
        if (*c.value)
            values += (values.empty() ? "" : " or ") + std::string(c.value);
        else
            *dialog = true;
    }
    return values;
}

std::string SetRequestError(const std::string& setting, const std::string& value)
{
    bool dialog = false;
    std::string values = ValuesOf(setting, &dialog);
    // The message is picked by what the setting accepts: an unknown setting, a dialog-only setting
    // given a value, a value-only setting given none, or a value outside the list.
    if (values.empty() && !dialog)
        return "unknown setting '" + setting + "' for set (use specular, uv, cutoff, mode or spot)";
    if (values.empty())
        return "set " + setting + " takes no value: it opens the setting's dialog";
    if (value.empty())
        return "set " + setting + " needs a value: " + values;
    return "unknown value '" + value + "' for set " + setting + " (use " + values +
           (dialog ? ", or none for the dialog)" : ")");
}

// `set SETTING [VALUE]`: the setting and its value come before the options.
size_t ParseSetRequest(const std::vector<std::string>& args, HostOptions& o, std::string* error)
{
    size_t next = 1;
    std::string setting = next < args.size() ? args[next] : std::string();
    // An argument starting with -- is an option, not a setting or value, so "set --auto" is
    // refused and "set uv --auto" reads as uv without a value.
    if (setting.empty() || setting.compare(0, 2, "--") == 0) {
        *error = "set needs a setting: specular, uv, cutoff, mode or spot";
        return next;
    }
    ++next;
    std::string value;
    if (next < args.size() && args[next].compare(0, 2, "--") != 0)
        value = args[next++];
    // The setting and the value must both match a row, and an absent value matches only the
    // empty-valued dialog row. For "set uv 100 --auto" the row is UvIncluded and the options start
    // at index 3.
    for (const SetChoice& c : kSetChoices)
        if (setting == c.setting && value == c.value)
            o.set = c.action;
    // When no row matched, set is left as it was and the error text explains why.
    if (o.set == SetAction::None)
        *error = SetRequestError(setting, value);
    return next;
}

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
    size_t first = 1;
    if (o.command == HostCommand::Set) {
        first = ParseSetRequest(args, o, &result.error);
        if (!result.error.empty())
            return result;
    }
    // These are recorded so that soak's defaults below replace only the counts the user did not
    // give.
    bool cyclesGiven = false, measurementsGiven = false;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but comes last, or that belongs to another command, fails
        // its branch condition. It then falls through to the count table, which reports it as
        // unknown.
        bool hasValue = i + 1 < args.size();
        cyclesGiven = cyclesGiven || a == "--cycles";
        measurementsGiven = measurementsGiven || a == "--measurements";
        if (a == "--auto") {
            o.autoAnswer = true;
        } else if (a == "--no-start") {
            o.noStart = true;
        } else if (a == "--json" && o.command == HostCommand::Bench) {
            o.json = true;
        } else if (a == "--soak" && o.command == HostCommand::Bench) {
            o.soak = true;
        } else if (a == "--out" && hasValue) {
            o.out = args[++i];
        } else if (a == "--x86-library" && hasValue && o.command == HostCommand::Bench) {
            o.x86Library = args[++i];
            // A value that is present but empty, such as "", is refused at once.
            if (o.x86Library.empty()) {
                result.error = "--x86-library needs the folder of a 32-bit KVXCommunication.dll";
                return result;
            }
        } else if (a == "--tile" && hasValue && o.command == HostCommand::Measure) {
            o.tile = args[++i];
        } else if (a == "--certificate" && hasValue &&
                   (o.command == HostCommand::Calibrate || o.command == HostCommand::Demo)) {
            o.certificate = args[++i];
            if (o.certificate.empty()) {
                result.error = "--certificate needs a file";
                return result;
            }
        } else {
            const CountOption* count = nullptr;
            for (const CountOption& c : kCounts)
                if (a == c.name && o.command == c.only)
                    count = &c;
            if (!count) {
                result.error = "unknown option '" + a + "' for " + args[0];
                return result;
            }
            // The count is parsed straight into the HostOptions member named by the table row; ++i
            // then skips the value just consumed.
            if (!hasValue || !PositiveCount(args[i + 1], count->limit, &(o.*(count->field)))) {
                result.error = a + " needs a whole number from 1 to " + std::to_string(count->limit);
                return result;
            }
            ++i;
        }
    }
    // This is checked after the loop, so an empty output folder is an error whatever the command.
    // The result is returned with that error either way.
    if (o.out.empty())
        result.error = "--out needs a folder";
    // With --soak, counts left unset take kSoakCycles and kSoakMeasurements; counts that were
    // given, already range-checked, stay as they are.
    if (o.soak && !cyclesGiven)
        o.cycles = kSoakCycles;
    if (o.soak && !measurementsGiven)
        o.measurements = kSoakMeasurements;
    return result;
}

std::string HostUsage()
{
    // Fixed text, not built from kCounts or kSetChoices; a new setting or option needs a line here
    // as well.
    return "usage: corvane-host COMMAND [options]\n"
           "  info                         connect and show the instrument, its settings file and calibration\n"
           "  calibrate [--auto] [--certificate FILE]\n"
           "                               the driver's calibration dialog and tile prompts; with a\n"
           "                               certificate (whitese.dat) its values are loaded first\n"
           "                               through the driver's absolute white values\n"
           "  measure [--samples N] [--tile T] [--out DIR] [--auto]\n"
           "                               measure, print reflectances, gloss and CIELAB, write plots\n"
           "  demo [--out DIR] [--certificate FILE]\n"
           "                               start the emulator, calibrate, measure every tile and sample\n"
           "  bench [--repeat N] [--cycles N] [--measurements N] [--json] [--x86-library DIR]\n"
           "                               time each export path, watch memory, handles and threads;\n"
           "                               a 64-bit host with --x86-library times the paths once more\n"
           "                               with the 32-bit KVXCommunication.dll of DIR in the surrogate\n"
           "  set SETTING [VALUE] [--auto] change an optical setting, then show the settings and the\n"
           "                               calibration state; without a value the setting's dialog:\n"
           "                                 specular excluded|included   uv 0|100\n"
           "                                 cutoff fl40|fl42|fl46        mode reflectance|transmittance\n"
           "                                 spot (the aperture dialog only)\n"
           "  bench --soak [--cycles N] [--measurements N] [--json]\n"
           "                               open/close cycles and measurements (200 and 2000) with\n"
           "                               re-attaches and faults; growth of handles, threads, memory\n"
           "common options:\n"
           "  --no-start   never start corvane_Simulation.exe; fail when no emulator is running\n"
           "  --auto       answer every message box and dialog with its default button\n"
           "  --out DIR    folder for plots and screenshots (default demo-output)\n"
           "exit codes: 0 success, 1 failure, 2 usage\n";
}
