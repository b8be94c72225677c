// corvane-host demo: from nothing to a calibrated instrument and a table of colours, with
// a plot of every sample, a picture of every dialog and message box on the way, and the
// control report printed on the default printer. With --certificate the white tile's
// certified values are loaded before the calibration, so the report compares against them.
#include "host_context.h"
#include "host_steps.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {
const char* const kSamples[] = {"white", "green", "red", "orange", "yellow", "blue", "violet", "grey", "brown"};

void Heading(const char* text)
{
    std::printf("\n== %s ==\n", text);
    std::fflush(stdout);
}

// A colour application that measures too early: the driver refuses with its message box.
void MeasureUncalibrated(const InstrumentSession& session)
{
    Heading("measuring before calibrating");
    float spectrum[31];
    bool measured = session.MeasureSpectrum(spectrum);
    std::printf("spMeasure %s\n", measured ? "succeeded (the instrument was already calibrated)" : "refused, as it must");
}

bool MeasureSamples(HostContext& host, const InstrumentSession& session, std::vector<SampleResult>* results,
                    std::string* error)
{
    Heading("measuring the tiles and samples");
    for (const char* name : kSamples) {
        if (!host.emulator.Command(std::string("tile ") + name, error))
            return false;
        std::printf("%s ...\n", name);
        std::fflush(stdout);
        SampleResult r;
        if (!session.Measure(name, &r)) {
            *error = std::string("measuring ") + name + " failed";
            return false;
        }
        WritePlot(host.options.out, FileSafeName(name), r);
        results->push_back(r);
    }
    return true;
}

void PrintPictures(const HostContext& host)
{
    Heading("pictures");
    std::printf("plots: %s\\<sample>.svg\n", host.options.out.c_str());
    for (const SeenDialog& seen : host.camera->Seen())
        std::printf("dialog \"%s\": %s\n", seen.caption.c_str(),
                    seen.picture.empty() ? "(no picture)" : seen.picture.c_str());
}

// The printer the control report goes to: the default printer's name, empty without one.
std::string DefaultPrinter()
{
    char device[512] = {0};
    GetProfileStringA("windows", "device", "", device, sizeof device);
    std::string entry = device;
    return entry.substr(0, entry.find(','));
}

// The control measurement after the calibration: its Print button prints the control report
// when there is a printer; otherwise its OK closes it.
void PrintTheControlReport(HostContext& host)
{
    std::string printer = DefaultPrinter();
    if (printer.empty()) {
        std::printf("no default printer: the control report is not printed\n");
        return;
    }
    constexpr int kPrintButton = 23168;
    host.camera->PressFor("CONTROL MEASUREMENT", kPrintButton);
    std::printf("the control report goes to the printer '%s'\n", printer.c_str());
}
} // namespace

int RunDemo(HostContext& host)
{
    std::string error;
    if (!MakeFolder(host.options.out, &error) || !host.Prepare(true, host.options.out, &error))
        return Fail(error);
    std::printf("emulator: %s\n", host.emulator.StartedHere() ? "started by the demo" : "already running");
    // A clean start: the instrument's settings may hold a calibration from an earlier run.
    if (!host.emulator.Command("tile white", &error))
        return Fail(error);

    Heading("info");
    InstrumentSession session(host.driver, host.window->Handle());
    if (!session.Open(&error))
        return Fail(error);
    PrintInfo(session);
    MeasureUncalibrated(session);

    Heading("calibrating");
    PrintTheControlReport(host);
    if (!CalibrateInstrument(host, session, &error))
        return Fail(error);

    std::vector<SampleResult> results;
    if (!MeasureSamples(host, session, &results, &error))
        return Fail(error);
    session.Close();

    Heading("summary");
    std::printf("%s", SummaryTable(results).c_str());
    PrintPictures(host);
    return 0;
}
