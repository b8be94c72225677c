// corvane-host measure: spectra as a table, gloss and CIELAB, and a plot per measurement.
#include "host_context.h"
#include "host_steps.h"

#include <algorithm>
#include <cstdio>

int RunMeasure(HostContext& host)
{
    const HostOptions& o = host.options;
    std::string error;
    if (!MakeFolder(o.out, &error))
        return Fail(error);
    auto session = host.PrepareAndConnect(&error);
    if (!session)
        return Fail(error);
    // The tile is put under the port before the calibration check, so an emulator that rejects the
    // tile name stops the run before any measurement.
    if (!o.tile.empty() && !host.emulator.Command("tile " + o.tile, &error))
        return Fail(error);
    // This command never calibrates by itself; it measures only an instrument the driver reports
    // as calibrated.
    if (!session->ReadCalibration().calibrated)
        return Fail("the instrument is not calibrated (or its calibration has expired): run 'corvane-host calibrate' first");

    std::string name = o.tile.empty() ? "sample" : o.tile;
    std::vector<SampleResult> results;
    for (int i = 1; i <= o.samples; ++i) {
        std::fprintf(stderr, "measuring %d/%d ...\n", i, o.samples);
        SampleResult r;
        // A single measurement keeps the bare name; with three samples of tile red they are named
        // "red 1" to "red 3", while the plot names are always numbered, as red-1.
        if (!session->Measure(o.samples > 1 ? name + " " + std::to_string(i) : name, &r))
            return Fail("measurement " + std::to_string(i) + " failed (the driver's message says why)");
        std::string plot = WritePlot(o.out, FileSafeName(name) + "-" + std::to_string(i), r);
        // WritePlot returns an empty path when it cannot write, which stops the run at that plot.
        if (plot.empty())
            return Fail("cannot write the plot into '" + o.out + "'");
        std::printf("plot: %s\n", plot.c_str());
        results.push_back(r);
    }
    std::printf("%s\n%s", ReflectanceTable(results).c_str(), SummaryTable(results).c_str());
    // Repeatability needs at least two measurements; with one, only the tables print.
    if (results.size() > 1) {
        // The range starts from the first mean; means of 0.412 and 0.415 print as 0.300 %.
        double low = results[0].MeanReflectance(), high = low;
        for (const SampleResult& r : results) {
            low = std::min(low, r.MeanReflectance());
            high = std::max(high, r.MeanReflectance());
        }
        std::printf("repeatability: mean reflectance within %.3f %%, largest difference at one wavelength %.3f %%\n",
                    100.0 * (high - low), LargestSpreadPercent(results));
    }
    return 0;
}
