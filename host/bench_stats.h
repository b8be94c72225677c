// Statistics of timed runs: median and 95th percentile beside the waits the driver must make.
#pragma once
#include <string>
#include <vector>

double Median(std::vector<double> values);
// Nearest-rank 95th percentile: the smallest value at or above 95 % of the runs.
double Percentile95(std::vector<double> values);

struct PathTiming {
    std::string name;
    double waitsMs = 0;          // fixed waits the driver makes on this path
    std::vector<double> wallMs;  // one per call
    // Waits of each call, where they differ from call to call (a late attach costs the
    // driver one more wait); empty when every call waits waitsMs.
    std::vector<double> callWaitsMs;
    double MedianMs() const { return Median(wallMs); }
    double P95Ms() const { return Percentile95(wallMs); }
    double WaitsMs() const { return callWaitsMs.empty() ? waitsMs : Median(callWaitsMs); }
    // Median of each call's wall time less its own waits.
    double OverheadMs() const;
    // Median of each call's wall time over its waits; 0 for a path without waits.
    double Ratio() const;
};
