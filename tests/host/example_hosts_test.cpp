// The example hosts of examples/ as a host developer runs them: each a child process against
// the emulator, with its settings in the folder the path service names for this test, judged
// by what it prints and the settings file it leaves.
#include "child_process.h"
#include "instrument_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

struct SpectrumLine {
    int wavelength;
    double value;
};

// The "<nm> nm  <value>" lines of the printed spectrum, in order.
std::vector<SpectrumLine> SpectrumLines(const std::string& output)
{
    std::vector<SpectrumLine> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        SpectrumLine s{};
        char unit[4] = "";
        if (std::sscanf(line.c_str(), "%d %3s %lf", &s.wavelength, unit, &s.value) == 3 && std::string(unit) == "nm")
            lines.push_back(s);
    }
    return lines;
}

// The calibration time of a settings file's CalibTime line (CalibTime, CalibTime_EXC or
// CalibTime_INC); 0 without one.
long long CalibrationTimeIn(const std::string& settings)
{
    std::istringstream in(settings);
    std::string line;
    while (std::getline(in, line)) {
        size_t equals = line.find('=');
        if (line.rfind("CalibTime", 0) == 0 && equals != std::string::npos)
            return std::atoll(line.c_str() + equals + 1);
    }
    return 0;
}

} // namespace

class ExampleHost : public InstrumentTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The operator's answers on the console: Enter once the tile is on the port.
    HostRun RunExample(const std::string& answers)
    {
        return RunProgram(BinProgram(GetParam()), "", output_.Path() + "\\run.txt", answers);
    }
    ScratchFolder output_{"example-host"};
};

TEST_P(ExampleHost, ShowsTheInstrumentCalibratesAndMeasuresTheWhiteTile)
{
    StartEmulator("--tile white");
    HostRun run = RunExample("\n\n");
    ASSERT_EQ(0u, run.exitCode) << run.output;
    size_t blackPrompt = run.output.find("Put the black calibration tile on the measuring port");
    size_t whitePrompt = run.output.find("Put the white calibration tile on the measuring port");
    EXPECT_NE(std::string::npos, blackPrompt) << run.output;
    EXPECT_NE(std::string::npos, whitePrompt) << run.output;
    EXPECT_LT(blackPrompt, whitePrompt) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("maker          KVX-Velmont\n")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("serial number  CV100234\n")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("geometry       d/8\n")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("calibrated     yes\n")) << run.output;

    std::vector<SpectrumLine> spectrum = SpectrumLines(run.output);
    ASSERT_EQ(31u, spectrum.size()) << run.output;
    for (size_t i = 0; i < spectrum.size(); ++i) {
        EXPECT_EQ(400 + 10 * static_cast<int>(i), spectrum[i].wavelength);
        // The white tile reflects 86 to 91 % across the range, as fractions here.
        EXPECT_GT(spectrum[i].value, 0.84) << spectrum[i].wavelength << " nm";
        EXPECT_LT(spectrum[i].value, 0.93) << spectrum[i].wavelength << " nm";
    }
    EXPECT_LT(spectrum.front().value, spectrum.back().value) << "the tile's reflectance rises towards red";

    // The calibration landed in the folder this test's path service names, not elsewhere.
    std::string settings = ReadFileText(CalibrationFolder() + "\\Corvane32_CV100234.CAL");
    EXPECT_GT(CalibrationTimeIn(settings), 0) << settings;
}

TEST_P(ExampleHost, CalibratesNothingWithoutTheOperatorsAnswer)
{
    StartEmulator("--tile white");
    // Enter for the black tile, then the end of the input instead of the white one.
    HostRun run = RunExample("\n");
    EXPECT_EQ(1u, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("no answer: not calibrated")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("calibrated     yes")) << run.output;
    EXPECT_EQ(0u, SpectrumLines(run.output).size()) << run.output;
    std::string settings = ReadFileText(CalibrationFolder() + "\\Corvane32_CV100234.CAL");
    EXPECT_EQ(0, CalibrationTimeIn(settings)) << settings;
}

INSTANTIATE_TEST_SUITE_P(EveryBinding, ExampleHost,
                         ::testing::Values("dynamic_host.exe", "linked_host.exe", "msvc_host.exe"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });
