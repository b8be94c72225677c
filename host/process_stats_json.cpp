/*
 * Turns process figures into JSON: Growth gives a signed difference, and StatsJson writes the four
 * counts as one object under a key.
 */
#include "process_stats_json.h"

long long Growth(uint64_t before, uint64_t after)
{
    // Both values are made signed first, so before 1200 and after 1000 give -200 instead of
    // wrapping.
    return static_cast<long long>(after) - static_cast<long long>(before);
}

void StatsJson(JsonWriter& json, const char* key, const ProcessStats& stats)
{
    json.BeginObject(key)
        .Value("working_set_kb", static_cast<long long>(stats.workingSetKb))
        .Value("private_kb", static_cast<long long>(stats.privateKb))
        .Value("handles", static_cast<long long>(stats.handles))
        .Value("threads", static_cast<long long>(stats.threads))
        .EndObject();
}
