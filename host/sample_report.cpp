/*
 * Turns a measurement into a SampleResult and formats groups of them as text. MakeSampleResult
 * stores the fractions and computes CIELAB from them as percentages. The tables and the spread
 * work on the stored fractions, scaling by 100 only for display.
 */
#include "sample_report.h"

#include "colorimetry.h"

#include <algorithm>
#include <cstdio>

double SampleResult::MeanReflectance() const
{
    double sum = 0;
    for (float v : reflectance)
        sum += v;
    // Mean over all 31 bands, still a fraction.
    return sum / 31;
}

SampleResult MakeSampleResult(const std::string& name, const float* fractions, double gloss)
{
    SampleResult s;
    s.name = name;
    s.gloss = gloss;
    float percent[31];
    for (int i = 0; i < 31; ++i) {
        s.reflectance[i] = fractions[i];
        // colorimetry::LabD65_10 is fed percentages, so a fraction of 0.5 is passed as 50.
        percent[i] = fractions[i] * 100.0f;
    }
    colorimetry::Lab lab = colorimetry::LabD65_10(percent);
    s.L = lab.L;
    s.a = lab.a;
    s.b = lab.b;
    return s;
}

std::string ReflectanceTable(const std::vector<SampleResult>& samples)
{
    std::string text = "  nm";
    char cell[64];
    for (const SampleResult& s : samples) {
        // %9.9s pads or cuts each name to 9 characters, so a header cell is 10 wide like each "
        // %8.2f%%" value cell.
        std::snprintf(cell, sizeof cell, " %9.9s", s.name.c_str());
        text += cell;
    }
    text += "\n";
    for (int i = 0; i < 31; ++i) {
        std::snprintf(cell, sizeof cell, "%4d", 400 + 10 * i);
        text += cell;
        for (const SampleResult& s : samples) {
            std::snprintf(cell, sizeof cell, " %8.2f%%", s.reflectance[i] * 100.0);
            text += cell;
        }
        text += "\n";
    }
    return text;
}

std::string SummaryTable(const std::vector<SampleResult>& samples)
{
    std::string text = "sample          L*       a*       b*    gloss   mean R\n";
    char line[160];
    for (const SampleResult& s : samples) {
        std::snprintf(line, sizeof line, "%-10.10s %7.2f  %7.2f  %7.2f  %7.1f  %6.2f%%\n", s.name.c_str(), s.L, s.a, s.b,
                      s.gloss, s.MeanReflectance() * 100.0);
        text += line;
    }
    return text;
}

double LargestSpreadPercent(const std::vector<SampleResult>& samples)
{
    double spread = 0;
    for (int i = 0; i < 31; ++i) {
        // Comparing every ordered pair makes the maximum of s − t equal the largest minus the
        // smallest value at each wavelength. With fewer than two samples the result stays 0.
        for (const SampleResult& s : samples)
            for (const SampleResult& t : samples)
                spread = std::max(spread, 100.0 * (s.reflectance[i] - t.reflectance[i]));
    }
    return spread;
}

std::string FileSafeName(const std::string& name)
{
    std::string safe;
    for (char c : name) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        safe += keep ? c : '_';
    }
    // An empty name gives "_"; "tile 1/a" gives "tile_1_a".
    return safe.empty() ? "_" : safe;
}
