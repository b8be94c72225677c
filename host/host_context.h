// What every command of corvane-host works with: the parsed options, the driver bound from
// the host's folder, the host's own window, the dialog camera on the host's thread and the
// emulator.
#pragma once
#include <memory>
#include <string>

#include "dialog_camera.h"
#include "driver_binding.h"
#include "emulator_session.h"
#include "host_options.h"
#include "host_window.h"
#include "instrument_session.h"
#include "sample_report.h"

struct HostContext {
    HostOptions options;
    DriverBinding driver;
    std::unique_ptr<HostWindow> window;
    std::unique_ptr<DialogCamera> camera;
    EmulatorSession emulator;

    // Loads the DLL, makes the window and the camera, makes sure an emulator runs.
    bool Prepare(bool answerDialogs, const std::string& pictureFolder, std::string* error);
    // Prepare as the options say, then the driver's session opened on the host's window;
    // null when either failed, with the reason in *error.
    std::unique_ptr<InstrumentSession> PrepareAndConnect(std::string* error);
};

// Commands; each returns the process exit code (0 success, 1 failure).
int RunInfo(HostContext& host);
int RunCalibrate(HostContext& host);
int RunMeasure(HostContext& host);
int RunDemo(HostContext& host);
int RunBench(HostContext& host);
int RunSet(HostContext& host);
int RunSoak(HostContext& host);

// Shared steps of the commands.
bool MakeFolder(const std::string& folder, std::string* error);
// Writes <folder>\<name>.svg (and .png when ImageMagick is reachable); returns the SVG path.
std::string WritePlot(const std::string& folder, const std::string& fileName, const SampleResult& sample);
int Fail(const std::string& message);
