// The optical setters against the simulated instrument, as a host calls them. Each row starts
// the emulator with a 45/0 or a d/8 identity, seeds the instrument's settings file, opens the
// driver and calibrates it on the white tile, then calls one setter and checks its result, the
// settings the getters and the parameter record report, the settings file, and whether the
// driver still counts as calibrated and measures; then the same once more after spClose and
// spInitialize, which must not bring back a calibration the change has ended.
#include "instrument_fixture.h"

#include <ctime>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char kGeometry45[] = "1234";
const char kD8[] = "6834";
const char kSerial[] = "CV100234";

// A time that a row seeds: three hours ago, well inside the calibration interval (8 h) and
// apart from the time the white step writes; or long expired.
enum class Seed { Number, ThreeHoursAgo, LongAgo };

struct SeededKey {
    const char* key;
    Seed kind;
    int value;
};

SeededKey Number(const char* key, int value) { return {key, Seed::Number, value}; }
SeededKey ThreeHoursAgo(const char* key) { return {key, Seed::ThreeHoursAgo, 0}; }
SeededKey LongAgo(const char* key) { return {key, Seed::LongAgo, 0}; }

// A key of the settings file after the setter.
enum class Stored { Number, WhiteStepTime, SeededTime };

struct StoredKey {
    const char* key;
    Stored kind;
    int value;
};

StoredKey Is(const char* key, int value) { return {key, Stored::Number, value}; }
StoredKey WhiteStep(const char* key) { return {key, Stored::WhiteStepTime, 0}; }
StoredKey SeededTime(const char* key) { return {key, Stored::SeededTime, 0}; }

// What the getters and the parameter record report.
struct Reported {
    char specular;     // spGetSpecular, record byte 31
    int uvPercent;     // spGetUVFilter, record byte 34
    int measMode;      // spIsTransSet: non-zero reads 1
};

struct SetterCase {
    const char* name;
    const char* catalog;
    std::vector<SeededKey> seeds;
    std::function<int32_t(const DriverHost&)> call;
    int32_t result;
    Reported reported;
    std::vector<StoredKey> file;
    bool calibrated;
    int hoursLeft;   // of a calibrated row: 7 after the white step, 4 on the seeded time
};

const SetterCase kCases[] = {
    {"UvExcludedNeedsANewCalibration", kD8, {}, [](const DriverHost& sp) { return sp.spSetUVExcluded(); }, 1,
     {'E', 0, 0}, {Is("UVMode", 0), Is("CalibTime_EXC", 0)}, false, 0},
    // Both specular modes were calibrated under the old UV content: switching to the other one
    // afterwards must not bring its calibration back.
    {"UvChangeEndsTheOtherModesCalibrationToo", kD8, {ThreeHoursAgo("CalibTime_INC")},
     [](const DriverHost& sp) {
         sp.spSetUVExcluded();
         return sp.spSetSpecularIncluded();
     },
     1, {'I', 0, 0}, {Is("UVMode", 0), Is("Specular", 1), Is("CalibTime_INC", 0), Is("CalibTime_EXC", 0)}, false, 0},
    {"UvIncludedAgainKeepsTheCalibration", kD8, {}, [](const DriverHost& sp) { return sp.spSetUVIncluded(); }, 1,
     {'E', 100, 0}, {Is("UVMode", 1), WhiteStep("CalibTime_EXC")}, true, 7},
    {"CutOffFilterFL40ExcludesTheUv", kGeometry45, {},
     [](const DriverHost& sp) { return sp.spSetCutOffFilterFL40(); }, 1, {'E', 0, 0},
     {Is("UVMode", 0), Is("CalibTime", 0)}, false, 0},
    {"CutOffFilterFL46IsNotAvailable", kGeometry45, {},
     [](const DriverHost& sp) { return sp.spSetCutOffFilterFL46(); }, 0, {'E', 100, 0},
     {Is("UVMode", 1), WhiteStep("CalibTime")}, true, 7},
    {"SpecularIncludedBringsBackItsOwnTime", kD8, {ThreeHoursAgo("CalibTime_INC")},
     [](const DriverHost& sp) { return sp.spSetSpecularIncluded(); }, 1, {'I', 100, 0},
     {Is("Specular", 1), SeededTime("CalibTime_INC"), WhiteStep("CalibTime_EXC")}, true, 4},
    {"SpecularIncludedExpiredThereNeedsACalibration", kD8, {LongAgo("CalibTime_INC")},
     [](const DriverHost& sp) { return sp.spSetSpecularIncluded(); }, 1, {'I', 100, 0},
     {Is("Specular", 1), SeededTime("CalibTime_INC"), WhiteStep("CalibTime_EXC")}, false, 0},
    {"SpecularExcludedBringsBackItsOwnTime", kD8, {Number("Specular", 1), ThreeHoursAgo("CalibTime_EXC")},
     [](const DriverHost& sp) { return sp.spSetSpecularExcluded(); }, 1, {'E', 100, 0},
     {Is("Specular", 0), SeededTime("CalibTime_EXC"), WhiteStep("CalibTime_INC")}, true, 4},
    {"SpecularOnA45InstrumentKeepsItsOneTime", kGeometry45, {},
     [](const DriverHost& sp) { return sp.spSetSpecularIncluded(); }, 1, {'I', 100, 0},
     {Is("Specular", 1), WhiteStep("CalibTime")}, true, 7},
    {"ReflectanceAfterTransmissionNeedsANewCalibration", kD8, {Number("MeasMode", 1)},
     [](const DriverHost& sp) { return sp.spSetReflectanceMode(); }, 1, {'E', 100, 0},
     {Is("MeasMode", 0), Is("CalibTime_EXC", 0)}, false, 0},
    {"ReflectanceInReflectanceKeepsTheCalibration", kD8, {},
     [](const DriverHost& sp) { return sp.spSetReflectanceMode(); }, 1, {'E', 100, 0},
     {Is("MeasMode", 0), WhiteStep("CalibTime_EXC")}, true, 7},
    {"TransmittanceModeKeepsEachTimeUnderItsKey", kD8, {Number("Specular", 1), ThreeHoursAgo("CalibTime_EXC")},
     [](const DriverHost& sp) { return sp.spSetTransmittanceMode(); }, 1, {'E', 100, 0},
     {Is("Specular", 0), Is("MeasMode", 0), SeededTime("CalibTime_EXC"), WhiteStep("CalibTime_INC")}, true, 4},
    {"TransmittanceModeLeavingTransmissionNeedsACalibration", kD8, {Number("MeasMode", 2)},
     [](const DriverHost& sp) { return sp.spSetTransmittanceMode(); }, 1, {'E', 100, 0},
     {Is("MeasMode", 0), Is("CalibTime_EXC", 0)}, false, 0},
};

// Rows are named by their name in test listings.
void PrintTo(const SetterCase& c, std::ostream* out)
{
    *out << c.name;
}

// What the rows of both tables do: seed the settings file, calibrate, and read back what the
// host, the file and the measurement say.
class OpticalSettersFixture : public InstrumentTest {
protected:
    std::string SettingsFile() const { return CalibrationFolder() + "\\Corvane32_" + kSerial + ".CAL"; }
    int FileInt(const char* key) const { return GetPrivateProfileIntA("CONFIG", key, -1, SettingsFile().c_str()); }

    int64_t SeedValue(Seed kind) const
    {
        return kind == Seed::ThreeHoursAgo ? seededAt_ - 3 * 3600 : kind == Seed::LongAgo ? 1000 : 0;
    }

    void SeedSettings(const std::vector<SeededKey>& seeds)
    {
        CreateDirectoryA(CalibrationFolder().c_str(), nullptr);
        seededAt_ = static_cast<int64_t>(std::time(nullptr));
        for (const SeededKey& s : seeds) {
            int64_t value = s.kind == Seed::Number ? s.value : SeedValue(s.kind);
            seeded_[s.key] = value;
            WritePrivateProfileStringA("CONFIG", s.key, std::to_string(value).c_str(), SettingsFile().c_str());
        }
    }

    void CalibrateOnTheWhiteTile()
    {
        calibratedFrom_ = static_cast<int64_t>(std::time(nullptr));
        ASSERT_NE(0, host_->spSilentWhiteCalibration());
        calibratedUntil_ = static_cast<int64_t>(std::time(nullptr));
        ASSERT_EQ(1, host_->spIsCalibrated());
    }

    void ExpectReported(const Reported& r, const char* when)
    {
        const DriverHost& sp = *host_;
        EXPECT_EQ(r.specular, sp.spGetSpecular()) << when;
        EXPECT_EQ(r.uvPercent, sp.spGetUVFilter()) << when;
        EXPECT_EQ(r.uvPercent ? 1 : 0, sp.spGetCutOff()) << when;
        EXPECT_EQ(r.measMode ? 1 : 0, sp.spIsTransSet()) << when;
        SpectroParams p{};
        sp.spSetSpectroParams();
        sp.spGetSpectroParams(&p);
        EXPECT_EQ(r.specular, p.specularCode) << when;
        EXPECT_EQ(r.uvPercent, p.uvPercent) << when;
        EXPECT_EQ('M', p.apertureCode) << when;
    }

    void ExpectFile(const std::vector<StoredKey>& keys, const char* when)
    {
        for (const StoredKey& k : keys) {
            int value = FileInt(k.key);
            switch (k.kind) {
            case Stored::Number:
                EXPECT_EQ(k.value, value) << k.key << ", " << when;
                break;
            case Stored::WhiteStepTime:
                EXPECT_GE(value, calibratedFrom_) << k.key << ", " << when;
                EXPECT_LE(value, calibratedUntil_) << k.key << ", " << when;
                break;
            case Stored::SeededTime:
                EXPECT_EQ(seeded_[k.key], value) << k.key << ", " << when;
                break;
            }
        }
    }

    // Whether the driver counts as calibrated and measures; a refusal is the driver's box.
    void ExpectCalibrated(bool calibrated, int hoursLeft, const char* when)
    {
        const DriverHost& sp = *host_;
        EXPECT_EQ(calibrated ? 1 : 0, sp.spIsCalibrated()) << when;
        int32_t h = -1, m = -1, s = -1;
        sp.spGetCalibrationTimeLeft(&h, &m, &s);
        EXPECT_EQ(hoursLeft, h) << when;
        size_t boxes = robot_.WindowCount();
        float spectrum[31] = {};
        EXPECT_EQ(calibrated ? 1 : 0, sp.spMeasure(nullptr, spectrum)) << when;
        if (calibrated) {
            EXPECT_GT(spectrum[15], 0.5f) << when << ": the white tile";
            EXPECT_EQ(boxes, robot_.WindowCount()) << when;
        } else {
            ASSERT_EQ(boxes + 1, robot_.WindowCount()) << when;
            EXPECT_EQ("Error: 23023", robot_.Window(boxes).caption) << when;
        }
    }

    int64_t seededAt_ = 0, calibratedFrom_ = 0, calibratedUntil_ = 0;
    std::map<std::string, int64_t> seeded_;
};

class OpticalSetterTable : public OpticalSettersFixture, public ::testing::WithParamInterface<SetterCase> {};

} // namespace

TEST_P(OpticalSetterTable, SetterThenRestart)
{
    const SetterCase& c = GetParam();
    StartEmulator(std::string("--tile white --catalog ") + c.catalog);
    SeedSettings(c.seeds);
    ASSERT_EQ(1, Open());
    int measMode = seeded_.count("MeasMode") ? static_cast<int>(seeded_["MeasMode"]) : 0;
    EXPECT_EQ(measMode ? 1 : 0, host_->spIsTransSet()) << "the seeded measurement mode";
    CalibrateOnTheWhiteTile();

    EXPECT_EQ(c.result, c.call(*host_));
    ExpectReported(c.reported, "after the setter");
    ExpectFile(c.file, "after the setter");
    ExpectCalibrated(c.calibrated, c.hoursLeft, "after the setter");

    Close();
    ASSERT_EQ(1, Open());
    ExpectReported(c.reported, "after a restart");
    ExpectCalibrated(c.calibrated, c.hoursLeft, "after a restart");
}

INSTANTIATE_TEST_SUITE_P(Setters, OpticalSetterTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

// A dialog setter run by a host with its own window: the dialog comes from the driver's
// resources, owned by that window, and its Ok reaches the instrument's settings file.
using OptionDialogHost = InstrumentTest;

TEST_F(OptionDialogHost, UvDialogThroughTheHostsWindow)
{
    StartEmulator("--tile white --catalog 6834");
    ASSERT_EQ(1, Open());
    ASSERT_NE(0, host_->spSilentWhiteCalibration());
    HWND window = CreateWindowA("STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND owner = nullptr;
    robot_.Expect(RobotAnswer::Run([&owner](HWND dialog, const RobotWindow& seen) {
        owner = seen.owner;
        SendMessageA(GetDlgItem(dialog, 23381), BM_CLICK, 0, 0);
        return IDOK;
    }));
    EXPECT_EQ(0, host_->spSetUVFilter(window));
    EXPECT_EQ(window, owner);
    ASSERT_EQ(2u, robot_.WindowCount());
    ASSERT_FALSE(robot_.Window(0).statics.empty());
    EXPECT_EQ("UV % :", robot_.Window(0).statics.front());
    EXPECT_EQ((std::vector<std::string>{"Ok", "Cancel"}), robot_.Window(0).buttons);
    EXPECT_EQ("Warning: 23045", robot_.Window(1).caption);
    EXPECT_EQ(0, host_->spIsCalibrated());
    std::string file = CalibrationFolder() + "\\Corvane32_" + kSerial + ".CAL";
    EXPECT_EQ(0, GetPrivateProfileIntA("CONFIG", "UVMode", -1, file.c_str()));
    DestroyWindow(window);
}


// A dialog setter whose Ok finds the settings file read-only: the operator hears which file
// (error 23042 over the dialog, which stays open) and cancels. The setter reports the setting
// as it was, the driver still counts as calibrated, and after spClose and spInitialize the
// file's settings and calibration time are what they were.
namespace {

struct UnwrittenDialogCase {
    const char* name;
    const char* catalog;
    std::vector<SeededKey> seeds;
    int16_t (*setter)(const DriverHost&);
    std::vector<int> clicks;   // before Ok
    int16_t result;
    Reported reported;
    std::vector<StoredKey> file;
};

const UnwrittenDialogCase kUnwrittenDialogCases[] = {
    {"Uv", kD8, {}, [](const DriverHost& sp) { return sp.spSetUVFilter(nullptr); }, {23381}, 100, {'E', 100, 0},
     {Is("UVMode", 1), WhiteStep("CalibTime_EXC")}},
    // On a 45/0 instrument the calibration time is one for both specular modes.
    {"CutOffOnA45Instrument", kGeometry45, {}, [](const DriverHost& sp) { return sp.spSetCutOff(nullptr); },
     {23381}, 100, {'E', 100, 0}, {Is("UVMode", 1), WhiteStep("CalibTime")}},
    // Outside reflectance, Ok includes the specular component.
    {"ApertureInTransmission", kD8, {Number("MeasMode", 1)},
     [](const DriverHost& sp) { return sp.spSetSpot(nullptr); }, {}, 'M', {'E', 100, 1},
     {Is("Specular", 0), Is("MeasMode", 1), WhiteStep("CalibTime_EXC")}},
    {"Specular", kD8, {}, [](const DriverHost& sp) { return sp.spSetSpecular(nullptr); }, {23711}, 0,
     {'E', 100, 0}, {Is("Specular", 0), WhiteStep("CalibTime_EXC")}},
};

void PrintTo(const UnwrittenDialogCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnwrittenDialogTable : public OpticalSettersFixture,
                             public ::testing::WithParamInterface<UnwrittenDialogCase> {};

} // namespace

TEST_P(UnwrittenDialogTable, OkKeepsTheDialogOpenAndCancelChangesNothing)
{
    const UnwrittenDialogCase& c = GetParam();
    StartEmulator(std::string("--tile white --catalog ") + c.catalog);
    SeedSettings(c.seeds);
    ASSERT_EQ(1, Open());
    CalibrateOnTheWhiteTile();
    ASSERT_TRUE(SetFileAttributesA(SettingsFile().c_str(), FILE_ATTRIBUTE_READONLY));

    std::vector<int> clicks = c.clicks;
    robot_.Expect(RobotAnswer::Run([clicks](HWND dialog, const RobotWindow&) {
        ShowWindow(dialog, SW_SHOWNORMAL);   // ended, it would hide
        for (int id : clicks)
            SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        return IDOK;
    }));
    bool dialogShown = false;
    robot_.Expect(RobotAnswer::Run([&dialogShown](HWND box, const RobotWindow&) {
                      HWND dialog = GetWindow(box, GW_OWNER);
                      dialogShown = IsWindowVisible(dialog) != FALSE;
                      PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                      return RobotAnswer::kLeaveOpen;
                  }).For("Error: 23042"));
    EXPECT_EQ(c.result, c.setter(*host_));
    SetFileAttributesA(SettingsFile().c_str(), FILE_ATTRIBUTE_NORMAL);

    ASSERT_EQ(2u, robot_.WindowCount()) << robot_.Describe();
    RobotWindow box = robot_.Window(1);
    EXPECT_EQ("Unable to write calibration file.\n" + SettingsFile(), box.text);
    EXPECT_EQ(robot_.Window(0).window, box.owner);
    EXPECT_TRUE(dialogShown) << "the dialog stays open under the box";
    ExpectReported(c.reported, "after Cancel");
    ExpectFile(c.file, "after Cancel");
    ExpectCalibrated(true, 7, "after Cancel");

    Close();
    ASSERT_EQ(1, Open());
    ExpectReported(c.reported, "after a restart");
    ExpectFile(c.file, "after a restart");
    ExpectCalibrated(true, 7, "after a restart");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, UnwrittenDialogTable, ::testing::ValuesIn(kUnwrittenDialogCases),
                         [](const ::testing::TestParamInfo<UnwrittenDialogCase>& info) {
                             return std::string(info.param.name);
                         });
