/*
 * Computes the median and the nearest-rank 95th percentile on sorted copies of the samples. It
 * also computes PathTiming's overhead and ratio: per call when each call has its own waits,
 * otherwise from the median wall time and the fixed wait.
 */
#include "bench_stats.h"

#include <algorithm>
#include <cmath>

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    // An even count averages the middle pair, so {1, 2, 3, 10} gives 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Percentile95(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With 10 values the rank is ceil(9.5) = 10, which picks index 9, the largest value.
    size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

double PathTiming::OverheadMs() const
{
    // When the lengths differ, including an empty callWaitsMs, the fixed waitsMs is used instead.
    if (callWaitsMs.size() != wallMs.size())
        return MedianMs() - waitsMs;
    std::vector<double> overhead;
    for (size_t i = 0; i < wallMs.size(); ++i)
        overhead.push_back(wallMs[i] - callWaitsMs[i]);
    return Median(overhead);
}

double PathTiming::Ratio() const
{
    if (callWaitsMs.size() != wallMs.size())
        return waitsMs > 0 ? MedianMs() / waitsMs : 0;
    std::vector<double> ratio;
    for (size_t i = 0; i < wallMs.size(); ++i)
        ratio.push_back(callWaitsMs[i] > 0 ? wallMs[i] / callWaitsMs[i] : 0);
    return Median(ratio);
}
