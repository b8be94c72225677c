// The process figures as the bench and the soak report them in JSON.
#pragma once
#include "json_writer.h"
#include "process_stats.h"

// after - before, signed: a figure may also shrink.
long long Growth(uint64_t before, uint64_t after);
// {"working_set_kb", "private_kb", "handles", "threads"} under key.
void StatsJson(JsonWriter& json, const char* key, const ProcessStats& stats);
