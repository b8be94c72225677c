// corvane-host bench: wall time of each export path beside the waits the driver must make
// on it, the process's footprint over long runs, and what the log costs.
#include "bench_report.h"
#include "host_context.h"
#include "host_steps.h"

#include <cstdio>
#include <algorithm>
#include <functional>

namespace {

// Fixed waits inside the driver per call (status checks of 500 ms, the constructor's
// 1000 ms): what a path cannot go below.
constexpr double kOpenCloseWaitsMs = 2000;
constexpr double kMeasureWaitsMs = 500;
constexpr double kGlossWaitsMs = 2000;
constexpr double kWhiteWaitsMs = 1000;
constexpr double kSettingsWaitsMs = 0;

double NowMs()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Calls step `count` times; false as soon as one fails. Progress every few seconds.
bool Repeat(const char* what, int count, const std::function<bool()>& step, std::vector<double>* wallMs)
{
    double lastReport = NowMs();
    for (int i = 1; i <= count; ++i) {
        double start = NowMs();
        if (!step()) {
            std::fprintf(stderr, "%s: call %d failed\n", what, i);
            return false;
        }
        double end = NowMs();
        if (wallMs)
            wallMs->push_back(end - start);
        if (end - lastReport >= 5000 || i == count) {
            std::fprintf(stderr, "  %s %d/%d\n", what, i, count);
            lastReport = end;
        }
    }
    return true;
}

struct BenchRun {
    HostContext& host;
    BenchResults results;

    bool OpenClose()
    {
        InstrumentSession session(host.driver, host.window->Handle());
        std::string error;
        return session.Open(&error);
    }

    bool TimePath(const char* name, double waitsMs, const std::function<bool()>& step)
    {
        PathTiming timing;
        timing.name = name;
        timing.waitsMs = waitsMs;
        bool ok = Repeat(name, results.repeat, step, &timing.wallMs);
        results.paths.push_back(timing);
        return ok;
    }

    bool TimeOpenSession(InstrumentSession& session)
    {
        float spectrum[31];
        int32_t hours = 0;
        host.driver.spGetCalibrationInterval(&hours);
        if (hours < 1 || hours > 32)
            hours = 8;
        DriverBinding& sp = host.driver;
        HWND window = host.window->Handle();
        return TimePath("measure", kMeasureWaitsMs, [&] { return session.MeasureSpectrum(spectrum); }) &&
               TimePath("gloss_measure", kGlossWaitsMs,
                        [&] {
                            float s[148], g[148];
                            return sp.spGlossMeasure(window, s, g) == 1;
                        }) &&
               TimePath("white_calibration", kWhiteWaitsMs, [&] { return session.CalibrateWhite(); }) &&
               TimePath("settings_write", kSettingsWaitsMs,
                        [&] { return sp.spSetCalibrationIntervalInFile(&hours) == 1; });
    }

    bool TimeLog(InstrumentSession& session)
    {
        float spectrum[31];
        auto measure = [&] { return session.MeasureSpectrum(spectrum); };
        results.logOff.name = "measure_log_off";
        results.logOn.name = "measure_log_on";
        results.logOff.waitsMs = results.logOn.waitsMs = kMeasureWaitsMs;
        SetEnvironmentVariableA("CVNLogging", nullptr);
        if (!Repeat("measure, log off", results.repeat, measure, &results.logOff.wallMs))
            return false;
        char temp[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temp);
        std::string folder = std::string(temp) + "corvane-host-bench-log-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        char oldTemp[MAX_PATH] = "";
        DWORD hadTemp = GetEnvironmentVariableA("TEMP", oldTemp, MAX_PATH);
        SetEnvironmentVariableA("TEMP", folder.c_str());
        SetEnvironmentVariableA("CVNLogging", "1");
        bool ok = Repeat("measure, log on", results.repeat, measure, &results.logOn.wallMs);
        SetEnvironmentVariableA("CVNLogging", nullptr);
        SetEnvironmentVariableA("TEMP", hadTemp ? oldTemp : nullptr);
        DeleteFileA((folder + "\\Corvane32.txt").c_str());
        RemoveDirectoryA(folder.c_str());
        return ok;
    }

    bool ResourceRunOf(const char* name, int count, const std::function<bool()>& step)
    {
        ResourceRun run;
        run.name = name;
        run.count = count;
        run.before = CurrentProcessStats();
        bool ok = Repeat(name, count, step, nullptr);
        run.after = CurrentProcessStats();
        results.resources.push_back(run);
        return ok;
    }
};

} // namespace

int RunBench(HostContext& host)
{
    const HostOptions& o = host.options;
    std::string error;
    if (!host.Prepare(true, std::string(), &error))
        return Fail(error);
    BenchRun bench{host, {}};
    bench.results.repeat = o.repeat;
    bench.results.cycles = o.cycles;
    bench.results.measurements = o.measurements;
    std::fprintf(stderr, "bench: %d calls per path, %d open/close cycles, %d measurements\n", o.repeat, o.cycles,
                 o.measurements);
    // One untimed cycle first: loading the communication library and COM the first time is
    // a one-off cost of the process, not of a cycle.
    if (!bench.OpenClose())
        return Fail("the driver did not connect: is the emulator running?");
    {
        InstrumentSession session(host.driver, host.window->Handle());
        if (!session.Open(&error) || !CalibrateInstrument(host, session, &error))
            return Fail(error);
        if (!bench.TimeOpenSession(session) || !bench.TimeLog(session))
            return Fail("an export failed during the bench");
    }
    if (!bench.TimePath("open_close", kOpenCloseWaitsMs, [&] { return bench.OpenClose(); }))
        return Fail("open/close failed during the bench");
    std::vector<PathTiming>& paths = bench.results.paths;
    std::rotate(paths.begin(), paths.end() - 1, paths.end());   // open_close first in the table

    if (!bench.ResourceRunOf("open_close_cycles", o.cycles, [&] { return bench.OpenClose(); }))
        return Fail("open/close failed during the resource run");
    {
        InstrumentSession session(host.driver, host.window->Handle());
        float spectrum[31];
        // The first measurement of a connection is not part of the run either.
        if (!session.Open(&error) || !session.MeasureSpectrum(spectrum))
            return Fail("the driver did not measure: " + error);
        if (!bench.ResourceRunOf("measurements", o.measurements, [&] { return session.MeasureSpectrum(spectrum); }))
            return Fail("a measurement failed during the resource run");
    }
    std::printf("%s", o.json ? BenchJson(bench.results).c_str() : BenchText(bench.results).c_str());
    return 0;
}
