// What the host makes of one measurement: spectrum, gloss and CIELAB, and the tables it
// prints about them.
#pragma once
#include <string>
#include <vector>

struct SampleResult {
    std::string name;
    float reflectance[31] = {};   // fractions, 400..700 nm by 10 nm
    double gloss = 0;
    double L = 0, a = 0, b = 0;   // D65, 10-degree observer
    double MeanReflectance() const;
};

// Fills L*, a*, b* from the spectrum, as a colour application computes them.
SampleResult MakeSampleResult(const std::string& name, const float* fractions, double gloss);

// Wavelength down the side, one column of percentages per sample.
std::string ReflectanceTable(const std::vector<SampleResult>& samples);
// One line per sample: name, L*, a*, b*, gloss, mean reflectance.
std::string SummaryTable(const std::vector<SampleResult>& samples);
// Largest difference between two measurements at any wavelength, in percent reflectance.
double LargestSpreadPercent(const std::vector<SampleResult>& samples);
// A name made safe for a file: letters, digits, '-' and '_' kept, the rest as '_'.
std::string FileSafeName(const std::string& name);
