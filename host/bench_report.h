// The bench's findings and their two forms: a table for people, JSON for programs.
#pragma once
#include <string>
#include <vector>

#include "bench_stats.h"
#include "process_stats.h"

struct ResourceRun {
    std::string name;
    int count = 0;
    ProcessStats before, after;
};

struct BenchResults {
    int repeat = 0, cycles = 0, measurements = 0;
    std::vector<PathTiming> paths;
    std::vector<ResourceRun> resources;
    PathTiming logOff, logOn;   // spMeasure without and with the log
};

// What the issue asks for; the defaults are smaller so that a bench stays under ten minutes.
constexpr int kTargetCycles = 100;
constexpr int kTargetMeasurements = 1000;

std::string BenchText(const BenchResults& results);
std::string BenchJson(const BenchResults& results);
