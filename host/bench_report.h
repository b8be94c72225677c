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
    int driverBits = 0;   // the driver's and this host's: 32 or 64
    int repeat = 0, cycles = 0, measurements = 0;
    std::vector<PathTiming> paths;
    std::vector<ResourceRun> resources;
    PathTiming logOff, logOn;   // spMeasure without and with the log
    // The same paths with the communication library in its surrogate process; empty when
    // that run was not made. surrogateWay says how the library was sent there.
    std::vector<PathTiming> surrogatePaths;
    std::string surrogateWay;
};

// The longer resource run (--cycles 100 --measurements 1000, about a quarter of an hour);
// the default counts keep a bench under ten minutes.
constexpr int kLongRunCycles = 100;
constexpr int kLongRunMeasurements = 1000;

std::string BenchText(const BenchResults& results);
std::string BenchJson(const BenchResults& results);
