/*
 * Turns the soak's per-phase counters and its three process snapshots (before, halfway, after)
 * into a fixed-column text table and a JSON document, and chooses the step at which the halfway
 * snapshot is taken. Both reports split growth at the halfway snapshot. The text table gives each
 * measure's starting value followed by its first-half and second-half change. The JSON carries the
 * raw snapshots, the whole-phase growth and the second-half growth. Each change is the value
 * Growth returns for a pair of readings.
 */
#include "soak_report.h"

#include "json_writer.h"
#include "process_stats_json.h"

#include <cstdio>

namespace {

// One object under `key` with the change of all four measures from `from` to `to`, so the same
// helper serves the whole phase and its second half.
void GrowthJson(JsonWriter& json, const char* key, const ProcessStats& from, const ProcessStats& to)
{
    json.BeginObject(key)
        .Value("working_set_kb", Growth(from.workingSetKb, to.workingSetKb))
        .Value("private_kb", Growth(from.privateKb, to.privateKb))
        .Value("handles", Growth(from.handles, to.handles))
        .Value("threads", Growth(from.threads, to.threads))
        .EndObject();
}

} // namespace

std::string SoakText(const SoakResults& results)
{
    // The second header line labels the two signed columns after each starting value: growth
    // before→halfway, then halfway→after.
    std::string text = "phase               count  faults  failed  reopens   private KB             "
                       "working set KB         handles           threads\n"
                       "                                                  first half, second half\n";
    // Room for one row; a row longer than this is cut short by snprintf rather than overrunning.
    char line[320];
    for (const SoakPhase& p : results.phases) {
        std::snprintf(line, sizeof line,
                      "%-18s %6d %7d %7d %8d   %7llu %+6lld %+6lld   %7llu %+6lld %+6lld   %5lu %+4lld %+4lld   %4lu %+3lld %+3lld\n",
                      p.name.c_str(), p.count, p.faults, p.failedCalls, p.reopens,
                      static_cast<unsigned long long>(p.before.privateKb), Growth(p.before.privateKb, p.halfway.privateKb),
                      Growth(p.halfway.privateKb, p.after.privateKb),
                      static_cast<unsigned long long>(p.before.workingSetKb),
                      Growth(p.before.workingSetKb, p.halfway.workingSetKb),
                      Growth(p.halfway.workingSetKb, p.after.workingSetKb), p.before.handles,
                      Growth(p.before.handles, p.halfway.handles), Growth(p.halfway.handles, p.after.handles),
                      p.before.threads, Growth(p.before.threads, p.halfway.threads),
                      Growth(p.halfway.threads, p.after.threads));
        text += line;
    }
    return text;
}

// Each phase's object holds its counters, the three snapshots, "growth" (before→after) and
// "second_half_growth" (halfway→after); a leak shows in both, a one-time allocation only in the
// first.
std::string SoakJson(const SoakResults& results)
{
    JsonWriter json;
    json.BeginObject().BeginArray("soak");
    for (const SoakPhase& p : results.phases) {
        json.BeginObject()
            .Value("name", p.name)
            .Value("count", p.count)
            .Value("faults", p.faults)
            .Value("failed_calls", p.failedCalls)
            .Value("reopens", p.reopens);
        StatsJson(json, "before", p.before);
        StatsJson(json, "halfway", p.halfway);
        StatsJson(json, "after", p.after);
        GrowthJson(json, "growth", p.before, p.after);
        GrowthJson(json, "second_half_growth", p.halfway, p.after);
        json.EndObject();
    }
    json.EndArray().EndObject();
    return json.Text() + "\n";
}

int SoakHalfwayStep(int count)
{
    // Half the count, rounded down, and at least 1, also for 0 or negative counts: 1→1, 3→1,
    // 40→20.
    return count > 1 ? count / 2 : 1;
}
