// The plain parts of corvane-host: its command line, statistics, JSON, tables and plots.
#include <gtest/gtest.h>

#include "bench_report.h"
#include "bench_stats.h"
#include "host_options.h"
#include "json_writer.h"
#include "prompt_tiles.h"
#include "reflectance_plot.h"
#include "sample_report.h"
#include "soak_report.h"

#include <cmath>

namespace {

// Takes the vector by value so each test can pass a brace list of arguments.
ParseResult Parse(std::vector<std::string> args) { return ParseHostArguments(args); }

// One command line that must be refused, and the reason printed when it is accepted after all.
struct RefusedLine {
    std::vector<std::string> args;
    const char* why;
};

// Only a non-empty error is checked here; the exact wording of some messages is pinned in
// SetErrorsSayWhatIsAccepted.
const RefusedLine kRefused[] = {
    {{}, "no command"},
    {{"calibrat"}, "unknown command"},
    {{"info", "--samples", "3"}, "count of another command"},
    {{"measure", "--samples"}, "count without a value"},
    {{"measure", "--samples", "0"}, "count below 1"},
    {{"measure", "--samples", "-4"}, "negative count"},
    {{"measure", "--samples", "3x"}, "count with trailing text"},
    {{"measure", "--samples", "10001"}, "count above its limit"},
    {{"bench", "--cycles", "99999999999"}, "count beyond int"},
    {{"measure", "--json"}, "--json outside bench"},
    {{"demo", "--out"}, "--out without a folder"},
    {{"demo", "--out", ""}, "empty --out"},
    {{"demo", "--bogus"}, "unknown option"},
    {{"set"}, "set without a setting"},
    {{"set", "--auto"}, "set with an option for its setting"},
    {{"set", "colour", "red"}, "unknown setting"},
    {{"set", "uv", "50"}, "a UV content other than 0 or 100"},
    {{"set", "mode"}, "mode without a value"},
    {{"set", "spot", "medium"}, "spot with a value"},
    {{"set", "cutoff", "fl40", "fl42"}, "two values"},
    {{"set", "uv", "0", "--samples", "2"}, "count of another command"},
    {{"measure", "--certificate", "whitese.dat"}, "a certificate outside calibrate and demo"},
    {{"calibrate", "--certificate"}, "--certificate without a file"},
    {{"demo", "--certificate", ""}, "empty --certificate"},
    {{"bench", "--x86-library"}, "--x86-library without a folder"},
    {{"bench", "--x86-library", ""}, "empty --x86-library"},
    {{"measure", "--x86-library", "Z:\\lib"}, "--x86-library outside bench"},
};

TEST(HostOptions, RefusesBadCommandLines)
{
    for (const RefusedLine& line : kRefused)
        EXPECT_FALSE(Parse(line.args).error.empty()) << line.why;
}

TEST(HostOptions, ReadsEachOption)
{
    // One bench line with every bench option, to show each one lands in its own field.
    ParseResult r = Parse({"bench", "--repeat", "2", "--cycles", "3", "--measurements", "4", "--json", "--no-start",
                           "--x86-library", "Z:\\build\\bin"});
    ASSERT_EQ("", r.error);
    EXPECT_EQ("Z:\\build\\bin", r.options.x86Library);
    EXPECT_EQ(HostCommand::Bench, r.options.command);
    EXPECT_EQ(2, r.options.repeat);
    EXPECT_EQ(3, r.options.cycles);
    EXPECT_EQ(4, r.options.measurements);
    EXPECT_TRUE(r.options.json);
    EXPECT_TRUE(r.options.noStart);

    r = Parse({"measure", "--samples", "5", "--tile", "blue", "--out", "Z:\\tmp\\x", "--auto"});
    ASSERT_EQ("", r.error);
    EXPECT_EQ(5, r.options.samples);
    EXPECT_EQ("blue", r.options.tile);
    EXPECT_EQ("Z:\\tmp\\x", r.options.out);
    EXPECT_TRUE(r.options.autoAnswer);

    // --certificate is accepted by calibrate and demo alike; kRefused refuses it for measure.
    for (const char* command : {"calibrate", "demo"}) {
        r = Parse({command, "--certificate", "Z:\\tiles\\whitese.dat"});
        ASSERT_EQ("", r.error) << command;
        EXPECT_EQ("Z:\\tiles\\whitese.dat", r.options.certificate) << command;
    }
}

TEST(HostOptions, SetNamesOneSetterOrADialog)
{
    // A setting with a value picks a direct setter; the setting alone, or followed by --auto,
    // picks its dialog; --no-start may follow.
    struct { std::vector<std::string> args; SetAction action; } cases[] = {
        {{"set", "specular", "excluded"}, SetAction::SpecularExcluded},
        {{"set", "specular", "included", "--no-start"}, SetAction::SpecularIncluded},
        {{"set", "specular", "--auto"}, SetAction::SpecularDialog},
        {{"set", "uv", "0"}, SetAction::UvExcluded},
        {{"set", "uv", "100"}, SetAction::UvIncluded},
        {{"set", "uv"}, SetAction::UvDialog},
        {{"set", "cutoff", "fl40"}, SetAction::CutOffFL40},
        {{"set", "cutoff", "fl42"}, SetAction::CutOffFL42},
        {{"set", "cutoff", "fl46"}, SetAction::CutOffFL46},
        {{"set", "cutoff"}, SetAction::CutOffDialog},
        {{"set", "mode", "reflectance"}, SetAction::Reflectance},
        {{"set", "mode", "transmittance"}, SetAction::Transmittance},
        {{"set", "spot", "--auto"}, SetAction::SpotDialog},
    };
    for (const auto& c : cases) {
        ParseResult r = Parse(c.args);
        // The setting's name is printed on failure, so a failing case is easy to find.
        EXPECT_EQ("", r.error) << c.args[1];
        EXPECT_EQ(HostCommand::Set, r.options.command);
        EXPECT_EQ(c.action, r.options.set) << c.args[1];
    }
    EXPECT_TRUE(Parse({"set", "spot", "--auto"}).options.autoAnswer);
}

TEST(HostOptions, SetErrorsSayWhatIsAccepted)
{
    // The exact wording is pinned because the messages list what is accepted.
    EXPECT_EQ("unknown value '50' for set uv (use 0 or 100, or none for the dialog)", Parse({"set", "uv", "50"}).error);
    EXPECT_EQ("set mode needs a value: reflectance or transmittance", Parse({"set", "mode"}).error);
    EXPECT_EQ("unknown value 'fl99' for set cutoff (use fl40 or fl42 or fl46, or none for the dialog)",
              Parse({"set", "cutoff", "fl99"}).error);
    EXPECT_EQ("set spot takes no value: it opens the setting's dialog", Parse({"set", "spot", "medium"}).error);
    EXPECT_EQ("unknown setting 'colour' for set (use specular, uv, cutoff, mode or spot)",
              Parse({"set", "colour"}).error);
}

TEST(HostOptions, DefaultsKeepTheBenchShort)
{
    // Expected duration of the default bench, counting only the waits: 2 s per open/close cycle,
    // 0.5 s per measurement, and 6.5 s of fixed waits per repeat; the total must stay under 8
    // minutes.
    HostOptions o = Parse({"bench"}).options;
    // Waits alone: 2 s per open/close cycle and 0.5 s per measurement.
    double seconds = 2.0 * o.cycles + 0.5 * o.measurements + o.repeat * (2.0 + 0.5 + 2.0 + 1.0 + 0.5 + 0.5);
    EXPECT_LT(seconds, 8 * 60);
    EXPECT_EQ("demo-output", o.out);
}

TEST(HostOptions, TheSoakRunsLongUnlessCountsAreGiven)
{
    // --soak alone switches to the long soak counts; counts given on the command line replace
    // them, and --soak is refused outside bench.
    HostOptions o = Parse({"bench", "--soak"}).options;
    EXPECT_TRUE(o.soak);
    EXPECT_EQ(kSoakCycles, o.cycles);
    EXPECT_EQ(kSoakMeasurements, o.measurements);
    o = Parse({"bench", "--soak", "--cycles", "4", "--measurements", "40"}).options;
    EXPECT_EQ(4, o.cycles);
    EXPECT_EQ(40, o.measurements);
    EXPECT_FALSE(Parse({"measure", "--soak"}).error.empty()) << "--soak belongs to bench";
}

// The halfway look at the process lies inside every phase, however short: a phase of one
// step without one would report the whole process as growth.
TEST(SoakReport, EveryPhaseHasAHalfwayStepWithinIt)
{
    // Traced: 1 and 2 give 1, 3 gives 1 (3 / 2 rounded down), 4 gives 2; 1 stands in for 0 so the
    // first case still has a halfway step.
    struct { int count, halfway; } cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {40, 20}, {1000, 500}};
    for (const auto& c : cases)
        EXPECT_EQ(c.halfway, SoakHalfwayStep(c.count)) << c.count;
}

struct StatCase {
    std::vector<double> values;
    double median, p95;
};

TEST(BenchStats, MedianAndNearestRankPercentile)
{
    // 100 down to 1, so Median and Percentile95 must sort their input.
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i);
    // Empty gives 0 for both. An even count takes the mean of the two middle values ({3, 1} → 2,
    // 1..100 → 50.5). The 95th percentile is the 2nd, 3rd, 95th and 19th smallest value here, so
    // the single 1000 among 20 values leaves it at 19.
    const StatCase cases[] = {
        {{}, 0, 0},
        {{7}, 7, 7},
        {{3, 1}, 2, 3},
        {{5, 1, 3}, 3, 5},
        {hundred, 50.5, 95},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 1000}, 10.5, 19},
    };
    for (const StatCase& c : cases) {
        EXPECT_DOUBLE_EQ(c.median, Median(c.values)) << c.values.size();
        EXPECT_DOUBLE_EQ(c.p95, Percentile95(c.values)) << c.values.size();
    }
}

TEST(BenchStats, OverheadAndRatioAgainstTheWaits)
{
    // Overhead is the median wall time less the waits: median of 510, 520, 530 is 520, so 520 −
    // 500 = 20. The ratio is 520 / 500 = 1.04.
    PathTiming t;
    t.waitsMs = 500;
    t.wallMs = {510, 530, 520};
    EXPECT_DOUBLE_EQ(20, t.OverheadMs());
    EXPECT_DOUBLE_EQ(1.04, t.Ratio());
    t.waitsMs = 0;
    EXPECT_DOUBLE_EQ(0, t.Ratio()) << "no ratio for a path without waits";
}

TEST(JsonWriter, NestsAndEscapes)
{
    JsonWriter json;
    // Exercises a quote in a key, a backslash, a newline and a control character, array values
    // written with a null key, a double, and NaN.
    json.BeginObject().Value("a\"b", "x\\y\n\x01").BeginArray("list").Value(nullptr, 1).Value(nullptr, true)
        .EndArray().BeginObject("o").Value("n", 1.5).Value("nan", std::nan("")).EndObject().EndObject();
    EXPECT_EQ("{\"a\\\"b\":\"x\\\\y\\n\\u0001\",\"list\":[1,true],\"o\":{\"n\":1.500,\"nan\":null}}", json.Text());
}

TEST(BenchReport, JsonNamesEveryPathAndRun)
{
    BenchResults r;
    r.repeat = 2;
    for (const char* name : {"open_close", "measure", "settings_write"}) {
        PathTiming t;
        t.name = name;
        t.wallMs = {1, 2};
        r.paths.push_back(t);
    }
    r.resources.push_back(ResourceRun{"measurements", 4, {}, {}});
    std::string json = BenchJson(r);
    // "logging" and the long-run counts 100 and 1000 are not set in r, so BenchJson must add them
    // itself.
    for (const char* name : {"\"open_close\"", "\"measure\"", "\"settings_write\"", "\"measurements\"", "\"logging\"",
                             "\"long_run_cycles\":100", "\"long_run_measurements\":1000"})
        EXPECT_NE(std::string::npos, json.find(name)) << name;
}

TEST(SampleReport, PerfectWhiteIsL100AndSpreadIsLargestGap)
{
    // A flat spectrum of 1.0 at all 31 points is a perfect white: L* 100, a* and b* 0, mean
    // reflectance 1.
    float white[31], grey[31];
    for (int i = 0; i < 31; ++i) {
        white[i] = 1.0f;
        grey[i] = 0.5f;
    }
    SampleResult w = MakeSampleResult("white", white, 3.0);
    EXPECT_NEAR(100.0, w.L, 0.01);
    EXPECT_NEAR(0.0, w.a, 0.01);
    EXPECT_NEAR(0.0, w.b, 0.01);
    EXPECT_DOUBLE_EQ(1.0, w.MeanReflectance());
    SampleResult first = MakeSampleResult("grey", grey, 3.0);
    SampleResult second = first;
    // One point moved from 0.50 to 0.52 gives a spread of 2.0 percent, whichever sample comes
    // first; a single sample has no spread.
    second.reflectance[7] = 0.52f;
    EXPECT_NEAR(2.0, LargestSpreadPercent({first, second}), 0.001);
    EXPECT_NEAR(2.0, LargestSpreadPercent({second, first}), 0.001);
    EXPECT_DOUBLE_EQ(0.0, LargestSpreadPercent({first}));
}

TEST(SampleReport, TablesShowEverySample)
{
    float v[31];
    for (int i = 0; i < 31; ++i)
        v[i] = 0.25f;
    std::vector<SampleResult> samples = {MakeSampleResult("red", v, 1.0), MakeSampleResult("blue", v, 2.0)};
    std::string table = ReflectanceTable(samples);
    // " 700" is the last wavelength row, and 0.25 shows as 25.00%.
    EXPECT_NE(std::string::npos, table.find(" 700"));
    EXPECT_NE(std::string::npos, table.find("25.00%"));
    std::string summary = SummaryTable(samples);
    EXPECT_NE(std::string::npos, summary.find("red"));
    EXPECT_NE(std::string::npos, summary.find("blue"));
    // Spaces and slashes become underscores, hyphens stay; an empty name becomes "_" so a file
    // name is never empty.
    EXPECT_EQ("a_b_c-d", FileSafeName("a b/c-d"));
    EXPECT_EQ("_", FileSafeName(""));
}

TEST(SpectrumPlot, SvgCarriesCurveTitleAndEscapedText)
{
    float v[31];
    for (int i = 0; i < 31; ++i)
        v[i] = i / 30.0f;
    // The title contains &, < and >, which must be escaped inside the SVG text.
    PlotInput in{"red & <blue>", v, 50, 10, -10, 4.5};
    std::string svg = SpectrumSvg(in);
    // The document must start at offset 0 with the svg element, with no prolog before it.
    EXPECT_EQ(0u, svg.find("<svg "));
    EXPECT_NE(std::string::npos, svg.find("red &amp; &lt;blue&gt;"));
    EXPECT_EQ(std::string::npos, svg.find("<blue>"));
    EXPECT_NE(std::string::npos, svg.find("<polyline"));
    EXPECT_NE(std::string::npos, svg.find("L* 50.00"));
    EXPECT_NE(std::string::npos, svg.find("</svg>"));
}

TEST(SpectrumPlot, SwatchColourOfKnownLabValues)
{
    struct {
        double L, a, b;
        int rgb[3];
    } cases[] = {{100, 0, 0, {255, 255, 255}}, {0, 0, 0, {0, 0, 0}}, {53.24, 80.09, 67.20, {255, 0, 0}}};
    for (const auto& c : cases) {
        int rgb[3];
        LabToSrgb(c.L, c.a, c.b, rgb);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(c.rgb[i], rgb[i], 1) << c.L << " " << i;
    }
}

} // namespace

TEST(BenchStats, CallsWithTheirOwnWaits)
{
    PathTiming t;
    t.waitsMs = 2000;
    // The second call's wall time carries its own longer wait, so overhead is measured per call:
    // 10, 20 and 20 give 20. The ratio is the median of the per-call ratios: 1.005, about 1.0057
    // and 1.015 give about 1.0057.
    t.wallMs = {2010, 3520, 2030};
    t.callWaitsMs = {2000, 3500, 2000};   // the second call made one attach retry
    // WaitsMs reports the median of the per-call waits: 2000, 3500 and 2000 give 2000.
    EXPECT_DOUBLE_EQ(2000, t.WaitsMs());
    EXPECT_DOUBLE_EQ(20, t.OverheadMs());
    EXPECT_NEAR(1.0057, t.Ratio(), 0.0001);
    t.callWaitsMs.clear();
    // Without per-call waits: median wall 2030 less the fixed 2000 gives 30.
    EXPECT_DOUBLE_EQ(30, t.OverheadMs()) << "without per-call waits: median wall less the fixed waits";
}

TEST(PromptTiles, TheTileEachPromptAsksFor)
{
    struct {
        const char* caption;
        std::vector<std::string> texts;
        const char* tile;
    } cases[] = {
        {"Prepare for calibration", {"Set black tile"}, "black"},
        {"Prepare for calibration", {"Set white tile"}, "white"},
        {"Prepare for calibration", {"Set green tile"}, "green"},
        {"TRANSMISSION: Blocking the lens ", {"1.  Place the ...", "2.  Take the black cardboard ..."}, "black"},
        {"TRANSMISSION:White Standard Calib.", {"1. Remove the black cardboard ...", "2. ...", "WARNING: ..."},
         "white"},
        {"Prepare for calibration", {"Set blue tile"}, ""},
        {"Calibration conditions", {"Calibration time interval (hours) :"}, ""},
        {"CONTROL MEASUREMENT", {}, ""},
        {"Error: 23023", {"Instrument needs to be calibrated first."}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tile, TileForPrompt(c.caption, c.texts)) << c.caption;
}
