// corvane-host.exe as a user runs it: a child process against the simulated instrument,
// judged by its output, its files and its exit code.
#include "child_process.h"
#include "instrument_fixture.h"
#include "support/white_tile.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The number after a summary line's sample name: its L*.
double LightnessOf(const std::string& output, const std::string& sample)
{
    // The sample name must start a line and be followed by a space. atof starts at that space,
    // skips it and reads the number, so a line "white  95.2" gives 95.2. A missing line gives -1,
    // which fails the lightness bound.
    size_t at = output.find("\n" + sample + " ");
    return at == std::string::npos ? -1 : std::atof(output.c_str() + at + 1 + sample.size());
}

// A strict little JSON reader: true when text is exactly one JSON value.
class JsonCheck {
public:
    // Keeps a reference to the text, so the text must outlive the checker. The tests pass a named
    // string.
    explicit JsonCheck(const std::string& text) : s_(text) {}
    // Anything but whitespace after the first value fails, so two values or trailing text are
    // rejected.
    bool Valid()
    {
        Space();
        if (!Value())
            return false;
        Space();
        return p_ == s_.size();
    }

private:
    void Space() { while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) ++p_; }
    bool Eat(char c) { Space(); if (p_ < s_.size() && s_[p_] == c) { ++p_; return true; } return false; }
    bool String()
    {
        if (!Eat('"'))
            return false;
        // A backslash skips the next character unchecked, and a raw control character fails. The
        // final comparison is true only when a closing quote was reached, and the post-increment
        // steps past that quote.
        while (p_ < s_.size() && s_[p_] != '"') {
            if (static_cast<unsigned char>(s_[p_]) < 0x20)
                return false;
            p_ += s_[p_] == '\\' ? 2 : 1;
        }
        return p_++ < s_.size();
    }
    bool Number()
    {
        size_t start = p_;
        if (p_ < s_.size() && s_[p_] == '-') ++p_;
        // Consumes any run of digits, dots, exponent letters and signs. It returns false only when
        // nothing was consumed, which is how a character that no branch of Value accepts ends the
        // check.
        while (p_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_])) || s_[p_] == '.' || s_[p_] == 'e' || s_[p_] == 'E' || s_[p_] == '+' || s_[p_] == '-'))
            ++p_;
        return p_ > start;
    }
    bool Word(const char* w)
    {
        size_t n = std::strlen(w);
        // compare stops at the string's end, so a truncated word such as tru at the end of the
        // text does not match.
        if (s_.compare(p_, n, w) != 0)
            return false;
        p_ += n;
        return true;
    }
    bool Value()
    {
        Space();
        if (p_ >= s_.size()) return false;
        char c = s_[p_];
        if (c == '{') return Container('{', '}', true);
        if (c == '[') return Container('[', ']', false);
        if (c == '"') return String();
        if (c == 't') return Word("true");
        if (c == 'f') return Word("false");
        if (c == 'n') return Word("null");
        return Number();
    }
    bool Container(char open, char close, bool keyed)
    {
        Eat(open);
        // A bracket that closes at once is the empty container. Otherwise each member is a value,
        // preceded in objects by a string key and a colon.
        if (Eat(close))
            return true;
        do {
            if (keyed && !(String() && Eat(':')))
                return false;
            // A comma followed by a closing bracket fails here, because Value finds no value to
            // read.
            if (!Value())
                return false;
        } while (Eat(','));
        // Members not separated by commas fail here, as in [1 2].
        return Eat(close);
    }
    const std::string& s_;
    size_t p_ = 0;
};

} // namespace

class CorvaneHostProgram : public InstrumentTest {
protected:
    HostRun Host(const std::string& arguments)
    {
        // Runs corvane-host.exe from the build's program folder as a child process and captures
        // its output in run.txt under the scratch folder.
        return RunProgram(BinProgram("corvane-host.exe"), arguments, output_.Path() + "\\run.txt");
    }
    ScratchFolder output_{"host-program"};
};

TEST_F(CorvaneHostProgram, InfoShowsTheInstrumentAndTheDriverVersion)
{
    StartEmulator("--tile white --catalog 6834");
    HostRun run = Host("info --no-start");
    EXPECT_EQ(0u, run.exitCode) << run.output;
    // Read from the loaded DLL's version resource, which the build makes from the project's version.
    EXPECT_NE(std::string::npos, run.output.find("driver version " CORVANE_PROJECT_VERSION "\n")) << run.output;
    // The emulator is given no serial here, so CV100234 is the one it reports by default, and the
    // settings file name is built from it.
    EXPECT_NE(std::string::npos, run.output.find("serial number  CV100234")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("geometry       d/8")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find(CalibrationFolder() + "\\Corvane32_CV100234.CAL")) << run.output;
}

TEST_F(CorvaneHostProgram, MeasuresTheWhiteTileAfterCalibrating)
{
    StartEmulator("--tile white");
    // The measure below needs a calibrated instrument, as the next test shows. Both runs use
    // --no-start, so the host works with the emulator already started.
    HostRun calibrate = Host("calibrate --auto --no-start");
    ASSERT_EQ(0u, calibrate.exitCode) << calibrate.output;
    HostRun run = Host("measure --tile white --auto --no-start --out \"" + output_.Path() + "\"");
    ASSERT_EQ(0u, run.exitCode) << run.output;
    // The white tile is expected above L* 94, and the host is expected to write a chart for the
    // sample, white-1.svg here.
    EXPECT_GT(LightnessOf(run.output, "white"), 94.0) << run.output;
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((output_.Path() + "\\white-1.svg").c_str()));
}

TEST_F(CorvaneHostProgram, MeasureRefusesAnUncalibratedInstrument)
{
    StartEmulator("--tile white");
    HostRun run = Host("measure --auto --no-start --out \"" + output_.Path() + "\"");
    // Exit code 1 marks a refusal, kept apart from the usage errors that exit with 2.
    EXPECT_EQ(1u, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("run 'corvane-host calibrate' first")) << run.output;
}

// Progress goes to stderr, which shares the file here: the JSON is the last line.
std::string JsonAtTheEnd(const std::string& output)
{
    // Takes the last line that starts with an opening brace, through to the end of the output. No
    // such line gives an empty string, which JsonCheck rejects. JSON at the very start of the
    // output, with no newline before it, is not found.
    size_t start = output.rfind("\n{");
    return start == std::string::npos ? std::string() : output.substr(start + 1);
}

TEST_F(CorvaneHostProgram, BenchJsonNamesEveryPath)
{
    StartEmulator("--tile white");
    // A 64-bit driver sends only a 32-bit library to the surrogate: the bench is given one.
    HostRun run = Host(std::string("bench --json --no-start --repeat 1 --cycles 1 --measurements 2") +
                       (sizeof(void*) == 8 ? " --x86-library \"" + std::string(SurrogateLibraryFolder()) + "\"" : ""));
    ASSERT_EQ(0u, run.exitCode) << run.output;
    std::string json = JsonAtTheEnd(run.output);
    EXPECT_TRUE(JsonCheck(json).Valid()) << run.output;
    // driver_bits must match this test's own build, 64 or 32.
    EXPECT_NE(std::string::npos, json.find("\"driver_bits\":" + std::to_string(sizeof(void*) * 8))) << json;
    for (const char* path : {"initialize", "close", "measure", "gloss_measure", "white_calibration", "settings_write",
                             "open_close_cycles", "measurements", "measure_log_on"})
        EXPECT_NE(std::string::npos, json.find(std::string("\"") + path + "\"")) << path;
    // The same timed paths once more through the library's surrogate (the bench fails when the
    // driver's log shows an open that kept the library in the process).
    size_t surrogate = json.find("\"surrogate_paths\":[");
    ASSERT_NE(std::string::npos, surrogate) << json;
    // The slice runs from the surrogate list to the resources key. If that key is missing, find
    // gives npos and substr takes the rest of the text.
    std::string through = json.substr(surrogate, json.find("\"resources\":") - surrogate);
    for (const char* path : {"initialize", "close", "measure", "gloss_measure", "white_calibration", "settings_write"})
        EXPECT_NE(std::string::npos, through.find(std::string("{\"name\":\"") + path + "\"")) << path;
}

// The number after "key": in the object that follows "from" in the JSON text.
long long NumberIn(const std::string& json, const std::string& from, const std::string& key)
{
    // An empty from matches at 0, so the key is then searched from the start. The offset skips the
    // quote, the key, the quote and the colon, which is 9 characters for faults. If either search
    // fails, the result is -999999.
    size_t at = json.find(from);
    at = at == std::string::npos ? at : json.find("\"" + key + "\":", at);
    return at == std::string::npos ? -999999 : std::atoll(json.c_str() + at + key.size() + 3);
}

TEST_F(CorvaneHostProgram, SoakLeavesNothingBehind)
{
    StartEmulator("--tile white");
    HostRun run = Host("bench --soak --json --auto --no-start --cycles 4 --measurements 40");
    ASSERT_EQ(0u, run.exitCode) << run.output;
    std::string json = JsonAtTheEnd(run.output);
    ASSERT_TRUE(JsonCheck(json).Valid()) << run.output;
    for (const char* phase : {"open_close_cycles", "measurements"}) {
        std::string name = std::string("\"name\":\"") + phase + "\"";
        std::string growth = name;
        // At least two faults must have been injected in each phase for the soak to count.
        EXPECT_GE(NumberIn(json, name, "faults"), 2) << phase << ": the faults were put in the way\n" << json;
        size_t at = json.find(name);
        ASSERT_NE(std::string::npos, at) << phase;
        // Thread and handle growth are read from the first growth object after the phase's name.
        std::string rest = json.substr(json.find("\"growth\":", at));
        EXPECT_EQ(0, NumberIn(rest, "", "threads")) << phase << "\n" << json;
        EXPECT_LE(NumberIn(rest, "", "handles"), 4) << phase << "\n" << json;
        // The first half warms the heaps up (about a megabyte); a leak shows as growth that
        // goes on in the second half.
        std::string secondHalf = json.substr(json.find("\"second_half_growth\":", at));
        EXPECT_LE(NumberIn(secondHalf, "", "private_kb"), 1024) << phase << "\n" << json;
    }
    EXPECT_GE(NumberIn(json, "\"name\":\"measurements\"", "reopens"), 1) << "a lost link was met\n" << json;
}

TEST_F(CorvaneHostProgram, NoEmulatorWithNoStartIsAClearError)
{
    // No emulator is started and --no-start keeps the host from starting one, so info must fail
    // with exit 1 and mention the flag.
    HostRun run = Host("info --no-start");
    EXPECT_EQ(1u, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("no emulator is running")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("--no-start")) << run.output;
}

TEST_F(CorvaneHostProgram, WithoutTheDriverBesideItSaysWhatIsMissing)
{
    std::string lonely = output_.Path() + "\\corvane-host.exe";
    // The copy sits alone in the scratch folder, so the driver DLL is not beside it. FALSE lets
    // the copy overwrite an earlier one.
    ASSERT_TRUE(CopyFileA(BinProgram("corvane-host.exe").c_str(), lonely.c_str(), FALSE));
    HostRun run = RunProgram(lonely, "info --no-start", output_.Path() + "\\lonely.txt");
    EXPECT_EQ(1u, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Corvane32.dll was not found")) << run.output;
}

TEST_F(CorvaneHostProgram, UsageErrorsExitWithTwo)
{
    // An empty command line, zero samples, a misspelled command and an unknown value must each
    // exit with 2 and print the usage.
    for (const char* arguments : {"", "measure --samples 0", "calibrat", "set uv 50"}) {
        HostRun run = Host(arguments);
        EXPECT_EQ(2u, run.exitCode) << arguments << ": " << run.output;
        EXPECT_NE(std::string::npos, run.output.find("usage: corvane-host")) << arguments;
    }
    HostRun run = Host("set uv 50");
    EXPECT_NE(std::string::npos, run.output.find("unknown value '50' for set uv (use 0 or 100")) << run.output;
}

TEST_F(CorvaneHostProgram, SetChangesTheSettingAndSaysWhatItMeans)
{
    StartEmulator("--tile white --catalog 6834");
    HostRun calibrate = Host("calibrate --auto --no-start");
    ASSERT_EQ(0u, calibrate.exitCode) << calibrate.output;

    // A UV of 0 % is reported through spSetUVExcluded = 1. The host then shows the instrument as
    // no longer calibrated, and the settings file records UVMode 0.
    HostRun uv = Host("set uv 0 --no-start");
    EXPECT_EQ(0u, uv.exitCode) << uv.output;
    for (const char* line : {"spSetUVExcluded = 1", "UV             0 %", "calibrated     no"})
        EXPECT_NE(std::string::npos, uv.output.find(line)) << line << ":\n" << uv.output;
    std::string file = CalibrationFolder() + "\\Corvane32_CV100234.CAL";
    EXPECT_EQ(0, GetPrivateProfileIntA("CONFIG", "UVMode", -1, file.c_str()));
    EXPECT_EQ(0, GetPrivateProfileIntA("CONFIG", "CalibTime_EXC", -1, file.c_str()));

    HostRun filter = Host("set cutoff fl42 --no-start");
    // The driver's 0 for the FL42 cut-off filter makes the host exit with 1.
    EXPECT_EQ(1u, filter.exitCode) << filter.output;
    EXPECT_NE(std::string::npos, filter.output.find("spSetCutOffFilterFL42 = 0: the driver did not take the setting"))
        << filter.output;

    // With --auto the spot setting takes no value and comes out as aperture M.
    HostRun spot = Host("set spot --auto --no-start");
    EXPECT_EQ(0u, spot.exitCode) << spot.output;
    EXPECT_NE(std::string::npos, spot.output.find("spSetSpot = M")) << spot.output;
    EXPECT_NE(std::string::npos, spot.output.find("aperture       M")) << spot.output;
}

// The captions of the boxes and dialogs the host's camera met, in order.
std::vector<std::string> DialogsSeen(const std::string& output)
{
    std::vector<std::string> captions;
    const std::string mark = "  [dialog] \"";
    // Each search starts one past the previous mark. A caption with no closing quote runs to the
    // end of the output.
    for (size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
        size_t start = at + mark.size();
        captions.push_back(output.substr(start, output.find('"', start) - start));
    }
    return captions;
}

// The first 40 values of a settings list, as the file holds them.
std::vector<std::string> StoredList(const std::string& file, const char* key)
{
    char text[4096] = "";
    // A missing key leaves the text empty, so the list comes back empty. Values beyond the 40th,
    // or past the 4096-byte buffer, are not compared.
    GetPrivateProfileStringA("CONFIG", key, "", text, sizeof text, file.c_str());
    std::vector<std::string> values;
    std::stringstream list(text);
    for (std::string value; values.size() < 40 && std::getline(list, value, ',');)
        values.push_back(value);
    return values;
}

// The tile's certificate goes in through the driver's own dialogs before the calibration, as
// a technician loads it: while no values are stored the absolute white values open the file
// dialog by themselves; over stored values their Default from file opens it.
TEST_F(CorvaneHostProgram, CalibrateLoadsTheTileCertificateFirst)
{
    StartEmulator("--tile white --catalog 6834");
    const std::string certificate = std::string(CORVANE_TEST_DATA_DIR) + "\\whitese.dat";
    const std::vector<std::string> certifiedSE = CertificateColumns(certificate);
    const std::vector<std::string> certifiedSI = CertificateColumns(std::string(CORVANE_TEST_DATA_DIR) + "\\whitesi.dat");
    // The SE certificate must give 40 columns, the most that StoredList reads back.
    ASSERT_EQ(40u, certifiedSE.size());
    const std::string file = CalibrationFolder() + "\\Corvane32_CV100234.CAL";
    const char* conditions = "Calibration conditions";
    const char* fileDialog = "Loading the Absolute White Values:";
    const char* values = "Input of absolute white values";
    const char* prompt = "Prepare for calibration";
    const char* control = "CONTROL MEASUREMENT";
    struct {
        const char* stored;
        std::vector<std::string> dialogs;
    } runs[] = {
        {"nothing stored", {conditions, fileDialog, values, prompt, prompt, control}},
        {"the certificate stored", {conditions, values, fileDialog, prompt, prompt, control}},
    };
    // The second run depends on the first having stored the certificate in the same file, so the
    // order of the runs matters. In the second run the file dialog comes after the values dialog.
    for (const auto& r : runs) {
        SCOPED_TRACE(r.stored);
        HostRun run = Host("calibrate --auto --no-start --certificate \"" + certificate + "\"");
        ASSERT_EQ(0u, run.exitCode) << run.output;
        EXPECT_EQ(r.dialogs, DialogsSeen(run.output)) << run.output;
        EXPECT_EQ(certifiedSE, StoredList(file, "AbsWhiteSE"));
        EXPECT_EQ(certifiedSI, StoredList(file, "AbsWhiteSI"));
    }
    // A certificate path that cannot be read ends the calibration with exit code 1.
    HostRun missing = Host("calibrate --auto --no-start --certificate \"" + certificate + ".missing\"");
    EXPECT_EQ(1u, missing.exitCode) << missing.output;
    EXPECT_NE(std::string::npos, missing.output.find("is not a file that can be read")) << missing.output;
}
