// The command line of corvane-host: subcommand and options, parsed without Win32 so the
// rules can be checked anywhere.
#pragma once
#include <string>
#include <vector>

enum class HostCommand { None, Info, Calibrate, Measure, Demo, Bench, Set, Help };

// What `set SETTING [VALUE]` asks the driver for: one setter each; without a value the
// setting's option dialog.
enum class SetAction {
    None,
    SpecularExcluded, SpecularIncluded, SpecularDialog,
    UvExcluded, UvIncluded, UvDialog,
    CutOffFL40, CutOffFL42, CutOffFL46, CutOffDialog,
    Reflectance, Transmittance,
    SpotDialog,
};

struct HostOptions {
    HostCommand command = HostCommand::None;
    std::string out = "demo-output";   // folder for plots and screenshots
    bool autoAnswer = false;           // press the default button of every message box
    bool noStart = false;              // never start the emulator; fail when none runs
    bool json = false;                 // bench: machine-readable output
    std::string tile;                  // measure: tile put under the port first (emulator)
    int samples = 1;                   // measure: measurements in a row
    int repeat = 10;                   // bench: timed calls per export path
    int cycles = 50;                   // bench: open/close cycles of the resource run
    int measurements = 300;            // bench: measurements of the resource run
    SetAction set = SetAction::None;   // set: the setter to call
    bool soak = false;                 // bench: the soak instead of the timings
    std::string x86Library;            // bench: folder of a 32-bit KVXCommunication.dll, which a
                                       // 64-bit bench times once more through the surrogate
    std::string certificate;           // calibrate, demo: the white tile's certificate file,
                                       // loaded through the driver's file dialog first
};

// The soak's counts unless --cycles and --measurements are given.
constexpr int kSoakCycles = 200;
constexpr int kSoakMeasurements = 2000;

struct ParseResult {
    HostOptions options;
    std::string error;   // empty when the command line is valid
};

ParseResult ParseHostArguments(const std::vector<std::string>& args);
std::string HostUsage();
