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
    double MedianMs() const { return Median(wallMs); }
    double P95Ms() const { return Percentile95(wallMs); }
    double OverheadMs() const { return MedianMs() - waitsMs; }
    // Wall time over waits; 0 for a path without waits, where the ratio means nothing.
    double Ratio() const { return waitsMs > 0 ? MedianMs() / waitsMs : 0; }
};
