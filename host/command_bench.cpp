// corvane-host bench: wall time of each export path beside the waits the driver must make
// on it, the process's footprint over long runs, and what the log costs.
#include "bench_clock.h"
#include "bench_report.h"
#include "core/instrument/fixed_waits.h"
#include "host_context.h"
#include "host_steps.h"
#include "x86_library_folder.h"

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

namespace {

using simctl::NowMs;

// The driver's fixed waits on each path: what a path cannot go below.
// spInitialize: the event thread's start, the constructor's status check and spGetSpot's;
// and one attach step more each time the attach has not been seen yet when the link opens.
constexpr double kOpenCloseWaitsMs = kEventThreadStartWaitMs + 2 * kStatusSettleWaitMs;
constexpr double kAttachRetryMs = kLinkAttachWaitMs;
// spMeasure: iMeasure's status check.
constexpr double kMeasureWaitsMs = kStatusSettleWaitMs;
// spGlossMeasure: spGetSpot's status check, two of its own and iMeasure's.
constexpr double kGlossWaitsMs = 4 * kStatusSettleWaitMs;
// spSilentWhiteCalibration: iCalWhite's status check and spGetSpot's.
constexpr double kWhiteWaitsMs = 2 * kStatusSettleWaitMs;
constexpr double kSettingsWaitsMs = 0;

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

// The driver's log, switched on into a scratch folder for as long as this object lives.
class ScratchLog {
public:
    ScratchLog()
    {
        char temp[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "corvane-host-bench-log-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        hadTemp_ = GetEnvironmentVariableA("TEMP", oldTemp_, MAX_PATH) != 0;
        SetEnvironmentVariableA("TEMP", folder_.c_str());
        SetEnvironmentVariableA("CVNLogging", "1");
    }
    ~ScratchLog()
    {
        SetEnvironmentVariableA("CVNLogging", nullptr);
        SetEnvironmentVariableA("TEMP", hadTemp_ ? oldTemp_ : nullptr);
        DeleteFileA(Path().c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    std::string Path() const { return folder_ + "\\Corvane32.txt"; }
    // How often a text occurs in the log so far.
    size_t Count(const char* text) const
    {
        std::ifstream in(Path(), std::ios::binary);
        std::string line;
        size_t n = 0;
        while (std::getline(in, line))
            n += line.find(text) != std::string::npos;
        return n;
    }

private:
    std::string folder_;
    char oldTemp_[MAX_PATH] = "";
    bool hadTemp_ = false;
};

// What the driver's log says when an open sends the library to its surrogate.
constexpr char kSurrogateWayMark[] = "KVXCommunication.dll in its own process";

struct BenchRun {
    HostContext& host;
    BenchResults results;
    // When set, every timed open must have written it to the log.
    const char* wayMark = nullptr;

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
        ScratchLog log;
        return Repeat("measure, log on", results.repeat, measure, &results.logOn.wallMs);
    }

    // Opening is timed with the log on, which tells how many attach retries each call made;
    // closing is timed on its own (the driver makes no fixed wait there).
    bool TimeOpenClose()
    {
        ScratchLog log;
        PathTiming open, close;
        open.name = "initialize";
        open.waitsMs = kOpenCloseWaitsMs;
        close.name = "close";
        close.waitsMs = 0;
        size_t waysBefore = wayMark ? log.Count(wayMark) : 0;
        bool ok = Repeat("initialize and close", results.repeat,
                         [&] {
                             size_t before = log.Count("Waiting for attached message");
                             InstrumentSession session(host.driver, host.window->Handle());
                             std::string error;
                             if (!session.Open(&error))
                                 return false;
                             double closing = NowMs();
                             session.Close();
                             close.wallMs.push_back(NowMs() - closing);
                             size_t retries = log.Count("Waiting for attached message") - before;
                             open.callWaitsMs.push_back(kOpenCloseWaitsMs + kAttachRetryMs * retries);
                             return true;
                         },
                         &open.wallMs);
        results.paths.insert(results.paths.begin(), {open, close});
        size_t ways = wayMark ? log.Count(wayMark) - waysBefore : 0;
        if (ok && wayMark && ways != open.wallMs.size()) {
            std::fprintf(stderr, "bench: %u of %u opens took the way the log calls '%s'\n", static_cast<unsigned>(ways),
                         static_cast<unsigned>(open.wallMs.size()), wayMark);
            return false;
        }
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

namespace {

// The timed paths once more with the library in its surrogate process. Every open is checked
// in the driver's log to have taken that way, so a driver that kept the library in its
// process is never timed under the surrogate's name.
bool TimeSurrogatePaths(HostContext& host, BenchResults& results)
{
    BenchRun bench{host, {}};
    bench.results.repeat = results.repeat;
    bench.wayMark = kSurrogateWayMark;
    bool ok = bench.OpenClose();
    if (ok) {
        InstrumentSession session(host.driver, host.window->Handle());
        std::string error;
        ok = session.Open(&error) && CalibrateInstrument(host, session, &error) && bench.TimeOpenSession(session);
    }
    ok = ok && bench.TimeOpenClose();
    results.surrogatePaths = bench.results.paths;
    return ok;
}

#ifndef _WIN64
// A 32-bit driver decides at each spInitialize by CVNKvxSurrogate.
bool TimeThroughSurrogate(HostContext& host, BenchResults& results, std::string* error)
{
    results.surrogateWay = "CVNKvxSurrogate=1";
    SetEnvironmentVariableA("CVNKvxSurrogate", "1");
    bool ok = TimeSurrogatePaths(host, results);
    SetEnvironmentVariableA("CVNKvxSurrogate", nullptr);
    if (!ok)
        *error = "the driver failed with the library in its surrogate";
    return ok;
}
#else
// A 64-bit driver takes the way by the library file's machine and ignores CVNKvxSurrogate: a
// copy of it beside the 32-bit library sends that library to the surrogate. The driver beside
// this program is bound again afterwards.
bool TimeThroughSurrogate(HostContext& host, BenchResults& results, std::string* error)
{
    results.surrogateWay = "the 32-bit library of --x86-library";
    X86LibraryFolder folder;
    host.driver.Unload();
    bool ok = folder.Make(host.options.x86Library, error) && host.driver.LoadFile(folder.DriverPath(), error);
    if (ok && !TimeSurrogatePaths(host, results)) {
        *error = "the driver failed with the 32-bit library in its surrogate";
        ok = false;
    }
    host.driver.Unload();
    std::string reload;
    if (!host.driver.Load(&reload)) {
        *error = reload;
        ok = false;
    }
    return ok;
}
#endif

} // namespace

int RunBench(HostContext& host)
{
    const HostOptions& o = host.options;
    std::string error;
    if (!host.Prepare(true, std::string(), &error))
        return Fail(error);
    // The first run keeps the library in the process, whatever the environment says.
    SetEnvironmentVariableA("CVNKvxSurrogate", nullptr);
    BenchRun bench{host, {}};
    bench.results.driverBits = static_cast<int>(sizeof(void*) * 8);
    bench.results.repeat = o.repeat;
    bench.results.cycles = o.cycles;
    bench.results.measurements = o.measurements;
    std::fprintf(stderr, "bench: %d calls per path, %d open/close cycles, %d measurements\n", o.repeat, o.cycles,
                 o.measurements);
    // A driver takes a library already loaded in its process before it looks in any folder,
    // and a library may keep itself loaded once loaded (ours does): the 64-bit driver's own
    // library would then hide the 32-bit one. So a 64-bit bench times the 32-bit library's
    // paths first; the 32-bit switch works at any time.
    const bool throughSurrogate = sizeof(void*) == 4 || !o.x86Library.empty();
    if (throughSurrogate && sizeof(void*) == 8 && !TimeThroughSurrogate(host, bench.results, &error))
        return Fail(error);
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
    if (!bench.TimeOpenClose())
        return Fail("open/close failed during the bench");
    if (throughSurrogate && sizeof(void*) == 4 && !TimeThroughSurrogate(host, bench.results, &error))
        return Fail(error);
    if (!throughSurrogate) {
        // The driver's own library here is a 64-bit one, which never goes to the surrogate.
        std::fprintf(stderr, "bench: give --x86-library to time the paths through the surrogate too\n");
    }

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
