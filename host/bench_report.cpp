/*
 * Turns BenchResults into a fixed-width text table or a JSON document. BenchText writes one row
 * per timed path and one per resource run, showing each counter before the run and its growth
 * after it. When a surrogate run was made, it adds a table that compares each path with the
 * in-process path of the same name, then closes with a line on the log's cost. BenchJson writes
 * the same data through JsonWriter, whose Begin and End calls must pair up. Paths and both log
 * timings go through TimingJson, so each timing appears in JSON as an object of the same shape.
 */
#include "bench_report.h"

#include "host_options.h"
#include "json_writer.h"
#include "process_stats_json.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The format attribute lets GCC and clang check each call's arguments against its format string.
// Output goes into a 256-byte buffer, and vsnprintf cuts off anything past 255 characters rather
// than overflowing.
std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Called with a null key for elements of the path arrays and with "off" or "on" inside the logging
// object.
void TimingJson(JsonWriter& json, const char* key, const PathTiming& p)
{
    json.BeginObject(key)
        .Value("name", p.name)
        .Value("calls", static_cast<int>(p.wallMs.size()))
        .Value("median_ms", p.MedianMs())
        .Value("p95_ms", p.P95Ms())
        .Value("waits_ms", p.WaitsMs())
        .Value("ratio", p.Ratio())
        .Value("overhead_ms", p.OverheadMs())
        .EndObject();
}

} // namespace

std::string BenchText(const BenchResults& r)
{
    // A default-constructed HostOptions supplies the default counts, which the header line prints
    // beside the counts actually used.
    const HostOptions defaults;
    std::string text = Line("%d-bit driver and host\n", r.driverBits);
    text += Line("counts used: %d calls per path, %d open/close cycles, %d measurements "
                            "(default counts: %d, %d, %d; long run: %d cycles, %d measurements)\n\n",
                            r.repeat, r.cycles, r.measurements, defaults.repeat, defaults.cycles,
                            defaults.measurements, kLongRunCycles, kLongRunMeasurements);
    text += "path                  calls  median ms    p95 ms  waits ms  ratio  overhead ms\n";
    for (const PathTiming& p : r.paths)
        text += Line("%-20s %6d %10.1f %9.1f %9.0f %6.3f %12.1f\n", p.name.c_str(), static_cast<int>(p.wallMs.size()),
                     p.MedianMs(), p.P95Ms(), p.WaitsMs(), p.Ratio(), p.OverheadMs());
    text += "\nrun                   count   working set KB      private KB     handles    threads\n";
    // Each %+ field prints the counter's change from before to after with its sign, placed after
    // the before value.
    for (const ResourceRun& run : r.resources)
        text += Line("%-20s %6d %7llu -> %+6lld %7llu -> %+6lld %5lu -> %+3lld %4lu -> %+2lld\n", run.name.c_str(),
                     run.count, static_cast<unsigned long long>(run.before.workingSetKb),
                     Growth(run.before.workingSetKb, run.after.workingSetKb),
                     static_cast<unsigned long long>(run.before.privateKb),
                     Growth(run.before.privateKb, run.after.privateKb), run.before.handles,
                     Growth(run.before.handles, run.after.handles), run.before.threads,
                     Growth(run.before.threads, run.after.threads));
    if (!r.surrogatePaths.empty()) {
        text += Line("\nthrough the library's surrogate (%s), beside the same path in the process:\n",
                     r.surrogateWay.c_str());
        text += "path                  calls  median ms  waits ms  ratio  in process  median +ms\n";
        for (const PathTiming& p : r.surrogatePaths) {
            // If several in-process paths share the name, the last one wins. Without any match,
            // both comparison columns print 0.
            const PathTiming* own = nullptr;
            for (const PathTiming& q : r.paths)
                if (q.name == p.name)
                    own = &q;
            text += Line("%-20s %6d %10.1f %9.0f %6.3f %11.3f %10.1f\n", p.name.c_str(),
                         static_cast<int>(p.wallMs.size()), p.MedianMs(), p.WaitsMs(), p.Ratio(),
                         own ? own->Ratio() : 0.0, own ? p.MedianMs() - own->MedianMs() : 0.0);
        }
    }
    // The log cost is the difference of two medians, so noise can make it come out negative.
    text += Line("\nspMeasure with the log off: median %.1f ms, p95 %.1f ms; on (CVNLogging=1): median %.1f ms, "
                 "p95 %.1f ms; the log costs %.1f ms per measurement\n",
                 r.logOff.MedianMs(), r.logOff.P95Ms(), r.logOn.MedianMs(), r.logOn.P95Ms(),
                 r.logOn.MedianMs() - r.logOff.MedianMs());
    return text;
}

std::string BenchJson(const BenchResults& r)
{
    JsonWriter json;
    json.BeginObject()
        .Value("driver_bits", r.driverBits)
        .Value("surrogate_way", r.surrogateWay)
        .BeginObject("counts")
        .Value("repeat", r.repeat)
        .Value("cycles", r.cycles)
        .Value("measurements", r.measurements)
        .Value("long_run_cycles", kLongRunCycles)
        .Value("long_run_measurements", kLongRunMeasurements)
        .EndObject();
    json.BeginArray("paths");
    for (const PathTiming& p : r.paths)
        TimingJson(json, nullptr, p);
    // surrogate_paths is always written, as an empty array when no surrogate run was made.
    json.EndArray().BeginArray("surrogate_paths");
    for (const PathTiming& p : r.surrogatePaths)
        TimingJson(json, nullptr, p);
    json.EndArray().BeginArray("resources");
    for (const ResourceRun& run : r.resources) {
        json.BeginObject().Value("name", run.name).Value("count", run.count);
        StatsJson(json, "before", run.before);
        StatsJson(json, "after", run.after);
        json.EndObject();
    }
    json.EndArray().BeginObject("logging");
    TimingJson(json, "off", r.logOff);
    TimingJson(json, "on", r.logOn);
    json.EndObject().EndObject();
    // The trailing newline makes the output end as a complete line.
    return json.Text() + "\n";
}
