// The calibration as an operator makes it through a colour application: spCalibration's
// conditions dialog and the tile prompts against the simulated instrument, the operator
// robot putting each tile the prompts ask for under the emulator's port; spSilentCalibration
// with the prompts alone.
#include "instrument_fixture.h"

#include "support/dialog_steps.h"
#include "support/local_minutes.h"
#include "support/log_reader.h"

#include <algorithm>
#include <cstdlib>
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
constexpr char kConditions[] = "Calibration conditions";
constexpr char kPrepare[] = "Prepare for calibration";
constexpr char kControl[] = "CONTROL MEASUREMENT";
constexpr int kInterval = 23164, kConditionsText = 23174, kTimeText = 23178, kSpecularGroup = 23715;
constexpr int kUvExcluded = 23381, kSpecularIncluded = 23711;

// What the conditions dialog showed when it opened.
struct ConditionsSeen {
    HWND dialog = nullptr;
    std::map<int, bool> visible;
    std::map<int, std::string> text;
};

// What a prompt showed, and how far the instrument had got when it came.
struct PromptSeen {
    std::string caption;
    std::string text;   // its first text
    HWND owner = nullptr;
    int measurements = -1;
};

class CalibrationFlow : public InstrumentTest {
protected:
    std::string SettingsFile() const { return CalibrationFolder() + "\\Corvane32_" + kSerial + ".CAL"; }
    int FileInt(const char* key) const { return GetPrivateProfileIntA("CONFIG", key, -1, SettingsFile().c_str()); }
    void Seed(const char* key, int64_t value)
    {
        CreateDirectoryA(CalibrationFolder().c_str(), nullptr);
        WritePrivateProfileStringA("CONFIG", key, std::to_string(value).c_str(), SettingsFile().c_str());
    }

    int Measurements() const
    {
        std::string status = control_->Send("status");
        size_t at = status.find("measurements=");
        return at == std::string::npos ? -1 : std::atoi(status.c_str() + at + 13);
    }

    // The operator at the conditions dialog: notes what it shows, does `steps`, then
    // presses Calibrate (or Cancel).
    void AtTheConditions(std::function<void(HWND)> steps = nullptr, int press = IDOK)
    {
        robot_.Expect(RobotAnswer::Run([this, steps, press](HWND dialog, const RobotWindow&) {
                          WhenShownHook::Run(dialog, [this, dialog, steps, press] {
                              conditions_.dialog = dialog;
                              for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                                  int id = GetDlgCtrlID(c);
                                  char text[256] = {0};
                                  GetWindowTextA(c, text, sizeof text);
                                  conditions_.visible[id] = IsWindowVisible(c) != FALSE;
                                  conditions_.text[id] = text;
                              }
                              if (steps)
                                  steps(dialog);
                              Press(dialog, press);
                          });
                          return RobotAnswer::kLeaveOpen;
                      }).For(kConditions));
    }

    // The operator at a prompt: puts the tile it asks for under the port, then presses
    // Ready, or Cancel.
    void AtAPrompt(const char* caption, int press = IDOK, std::function<void()> meanwhile = nullptr)
    {
        robot_.Expect(RobotAnswer::Run([this, press, meanwhile](HWND, const RobotWindow& seen) {
                          PromptSeen p;
                          p.caption = seen.caption;
                          p.text = seen.statics.empty() ? std::string() : seen.statics.front();
                          p.owner = seen.owner;
                          p.measurements = Measurements();
                          prompts_.push_back(p);
                          if (press == IDOK) {
                              EXPECT_TRUE(Control().Ok(std::string("tile ") + TileFor(p))) << p.caption;
                          }
                          if (meanwhile)
                              meanwhile();
                          return press;
                      }).For(caption));
    }

    void AtTheControlMeasurement()
    {
        robot_.Expect(RobotAnswer::Run([this](HWND, const RobotWindow& seen) {
                          controlOwner_ = seen.owner;
                          measurementsAtControl_ = Measurements();
                          return IDOK;
                      }).For(kControl));
    }

    // Which tile a prompt asks for, as the operator reads it.
    static const char* TileFor(const PromptSeen& p)
    {
        if (p.caption.find("Blocking the lens") != std::string::npos || p.text == "Set black tile")
            return "black";
        if (p.text == "Set green tile")
            return "green";
        return "white";
    }

    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const RobotWindow& w : robot_.Windows())
            captions.push_back(w.caption);
        return captions;
    }

    // The instrument refuses to measure, with the driver's box.
    void ExpectMeasuringRefused(const char* when)
    {
        size_t boxes = robot_.WindowCount();
        float spectrum[31];
        EXPECT_EQ(0, host_->spMeasure(nullptr, spectrum)) << when;
        ASSERT_EQ(boxes + 1, robot_.WindowCount()) << when;
        EXPECT_EQ("Error: 23023", robot_.Window(boxes).caption) << when;
    }

    // The windows the robot recorded from `first` on.
    std::vector<RobotWindow> WindowsSince(size_t first) const
    {
        std::vector<RobotWindow> all = robot_.Windows();
        return std::vector<RobotWindow>(all.begin() + std::min(first, all.size()), all.end());
    }

    static size_t CountCaption(const std::vector<RobotWindow>& windows, const std::string& caption)
    {
        return static_cast<size_t>(std::count_if(windows.begin(), windows.end(),
                                                 [&](const RobotWindow& w) { return w.caption == caption; }));
    }

    ConditionsSeen conditions_;
    std::vector<PromptSeen> prompts_;
    HWND controlOwner_ = nullptr;
    int measurementsAtControl_ = -1;
};

// A window of the host's own, owner of the driver's dialogs.
class HostWindow {
public:
    HostWindow()
        : window_(CreateWindowA("STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                nullptr))
    {
    }
    ~HostWindow() { DestroyWindow(window_); }
    HWND get() const { return window_; }

private:
    HWND window_;
};

} // namespace

TEST_F(CalibrationFlow, ThroughTheConditionsDialogOnEachGeometry)
{
    // The conditions of a calibration are those it was made under: on the d/8 instrument the
    // operator excludes the UV, and the plate of an earlier calibration (large) gives way to
    // the one in the instrument now.
    struct {
        const char* catalog;
        const char* timeKey;
        bool specularShown;
        const char* plateAtCalibrate;   // seeded; null: none
        bool excludeUv;
        const char* conditionsBefore;
        const char* conditionsAfter;
    } cases[] = {
        {kGeometry45, "CalibTime", false, nullptr, false, "UVINC  MAV  SCE", "UVINC  MAV  SCE"},
        {kD8, "CalibTime_EXC", true, "1.2500", true, "UVINC  LAV  SCE", "UVEXC  MAV  SCE"},
    };
    for (const auto& c : cases) {
        StartEmulator(std::string("--tile open --catalog ") + c.catalog);
        if (c.plateAtCalibrate) {
            CreateDirectoryA(CalibrationFolder().c_str(), nullptr);
            WritePrivateProfileStringA("CONFIG", "PortPlateSizeInchesAtCalibrate", c.plateAtCalibrate,
                                       SettingsFile().c_str());
        }
        ASSERT_EQ(1, Open());
        HostWindow window;
        conditions_ = ConditionsSeen();
        prompts_.clear();
        size_t first = robot_.WindowCount();
        AtTheConditions(c.excludeUv ? std::function<void(HWND)>([](HWND dialog) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kUvExcluded, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, kUvExcluded)));
        }) : nullptr);
        AtAPrompt(kPrepare);
        AtAPrompt(kPrepare);
        AtTheControlMeasurement();
        int64_t before = std::time(nullptr);
        EXPECT_EQ(1, host_->spCalibration(window.get())) << c.catalog;
        int64_t after = std::time(nullptr);

        std::vector<std::string> captions = Captions();
        captions.erase(captions.begin(), captions.begin() + first);
        EXPECT_EQ((std::vector<std::string>{kConditions, kPrepare, kPrepare, kControl}), captions) << c.catalog;
        RobotWindow dialog = robot_.Window(first);
        EXPECT_EQ(window.get(), dialog.owner) << c.catalog << ": the dialog belongs to the host's window";
        EXPECT_EQ((std::vector<std::string>{"Calibrate", "Cancel", "Abs.white...", "Gloss table..."}), dialog.buttons);
        // Never calibrated: no time; the conditions of the settings file.
        EXPECT_EQ(c.conditionsBefore, conditions_.text[kConditionsText]) << c.catalog;
        EXPECT_EQ("", conditions_.text[kTimeText]) << c.catalog;
        EXPECT_EQ("8", conditions_.text[kInterval]) << c.catalog;
        EXPECT_EQ("Calibration condition:", conditions_.text[23173]) << c.catalog;
        EXPECT_EQ("Calibration time:", conditions_.text[23172]) << c.catalog;
        EXPECT_EQ(c.specularShown, conditions_.visible[kSpecularGroup]) << c.catalog;
        EXPECT_TRUE(conditions_.visible[23149]) << c.catalog << ": Medium";
        for (int hidden : {23147, 23150, 23704, 23381, 23382, 23778, 23780})
            EXPECT_FALSE(conditions_.visible[hidden]) << c.catalog << ": " << hidden;

        // Black prompt, black step, white prompt, white step, then the control measurement
        // of the white tile, each belonging to the conditions dialog.
        ASSERT_EQ(2u, prompts_.size()) << c.catalog;
        EXPECT_EQ("Set black tile", prompts_[0].text);
        EXPECT_EQ("Set white tile", prompts_[1].text);
        EXPECT_EQ(0, prompts_[0].measurements) << c.catalog;
        EXPECT_EQ(1, prompts_[1].measurements) << c.catalog << ": the black step measured";
        EXPECT_EQ(3, measurementsAtControl_) << c.catalog << ": the white step's and the control measurement";
        for (const PromptSeen& p : prompts_)
            EXPECT_EQ(conditions_.dialog, p.owner) << c.catalog;
        EXPECT_EQ(conditions_.dialog, controlOwner_) << c.catalog;

        EXPECT_EQ(1, host_->spIsCalibrated()) << c.catalog;
        int stored = FileInt(c.timeKey);
        EXPECT_GE(stored, before) << c.catalog;
        EXPECT_LE(stored, after) << c.catalog;
        EXPECT_EQ(8, FileInt("CalibHours")) << c.catalog;
        float spectrum[31];
        EXPECT_EQ(1, host_->spMeasure(nullptr, spectrum)) << c.catalog;
        EXPECT_EQ(first + 4, robot_.WindowCount()) << c.catalog << ": no box besides";

        // The next time the dialog shows when that was.
        conditions_ = ConditionsSeen();
        AtTheConditions(nullptr, IDCANCEL);
        EXPECT_EQ(1, host_->spCalibration(window.get())) << c.catalog << ": a Cancel keeps the valid calibration";
        EXPECT_EQ(LocalMinutes(stored), conditions_.text[kTimeText]) << c.catalog;
        EXPECT_EQ(c.conditionsAfter, conditions_.text[kConditionsText]) << c.catalog;
        EXPECT_EQ(c.excludeUv ? 0 : 1, FileInt("UVModeAtCalibrate")) << c.catalog;
        Close();
        simulator_.Stop();
    }
}

// An instrument that was not calibrated stays so whenever the operator cancels.
TEST_F(CalibrationFlow, CancelOnAnUncalibratedInstrument)
{
    StartEmulator("--tile open --catalog 6834");
    ASSERT_EQ(1, Open());
    struct { const char* where; int prompts; } cases[] = {
        {"the conditions dialog", 0}, {"the black prompt", 1}, {"the white prompt", 2},
    };
    for (const auto& c : cases) {
        prompts_.clear();
        AtTheConditions(nullptr, c.prompts == 0 ? IDCANCEL : IDOK);
        for (int i = 0; i < c.prompts; ++i)
            AtAPrompt(kPrepare, i + 1 == c.prompts ? IDCANCEL : IDOK);
        EXPECT_EQ(0, host_->spCalibration(nullptr)) << c.where;
        EXPECT_EQ(static_cast<size_t>(c.prompts), prompts_.size()) << c.where;
        EXPECT_EQ(0, host_->spIsCalibrated()) << c.where;
        EXPECT_LE(FileInt("CalibTime_EXC"), 0) << c.where << ": nothing stored as calibrated";
        ExpectMeasuringRefused(c.where);
    }
}

TEST_F(CalibrationFlow, CancelWithAValidCalibrationAndTheSameConditionsKeepsIt)
{
    StartEmulator("--tile white --catalog 6834");
    ASSERT_EQ(1, Open());
    ASSERT_NE(0, host_->spSilentWhiteCalibration());
    int stored = FileInt("CalibTime_EXC");
    AtTheConditions();
    AtAPrompt(kPrepare);
    AtAPrompt(kPrepare, IDCANCEL);
    EXPECT_EQ(1, host_->spCalibration(nullptr));
    EXPECT_EQ(1, host_->spIsCalibrated());
    EXPECT_EQ(stored, FileInt("CalibTime_EXC"));
    EXPECT_EQ(LocalMinutes(stored), conditions_.text[kTimeText]);
}

// A condition changed in the dialog ends the old calibration, also across a restart, until
// the new one has succeeded; a specular mode brings back its own time at a restart.
TEST_F(CalibrationFlow, ChangedConditionsNeedTheNewCalibration)
{
    struct {
        const char* what;
        int radio;
        bool calibratedAfterRestart;
        int storedExcluded;   // -1: the white step's time
        int storedIncluded;   // -1: the seeded time
    } cases[] = {
        {"UV excluded", kUvExcluded, false, 0, 0},
        {"specular included", kSpecularIncluded, true, -1, -1},
    };
    for (const auto& c : cases) {
        StartEmulator("--tile white --catalog 6834");
        int64_t included = std::time(nullptr) - 3 * 3600;
        Seed("CalibTime_INC", included);
        ASSERT_EQ(1, Open());
        ASSERT_NE(0, host_->spSilentWhiteCalibration());
        int whiteStep = FileInt("CalibTime_EXC");
        int radio = c.radio;
        AtTheConditions([radio](HWND dialog) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, radio)));
        });
        AtAPrompt(kPrepare, IDCANCEL);
        EXPECT_EQ(0, host_->spCalibration(nullptr)) << c.what;
        EXPECT_EQ(0, host_->spIsCalibrated()) << c.what;
        EXPECT_EQ(c.storedExcluded < 0 ? whiteStep : c.storedExcluded, FileInt("CalibTime_EXC")) << c.what;
        EXPECT_EQ(c.storedIncluded < 0 ? int(included) : c.storedIncluded, FileInt("CalibTime_INC")) << c.what;
        Close();
        ASSERT_EQ(1, Open());
        EXPECT_EQ(c.calibratedAfterRestart ? 1 : 0, host_->spIsCalibrated()) << c.what << ", after a restart";
        Close();
        simulator_.Stop();
    }
}

TEST_F(CalibrationFlow, TransmissionPromptsFromTheSettingsFile)
{
    StartEmulator("--tile open --catalog 1234");
    Seed("MeasMode", 1);
    ASSERT_EQ(1, Open());
    AtTheConditions();
    AtAPrompt("TRANSMISSION: Blocking the lens ");
    AtAPrompt("TRANSMISSION:White Standard Calib.");
    AtTheControlMeasurement();
    EXPECT_EQ(1, host_->spCalibration(nullptr));
    ASSERT_EQ(2u, prompts_.size());
    EXPECT_EQ(0u, prompts_[0].text.find("1.  Place the transmission sample holder")) << prompts_[0].text;
    EXPECT_EQ(0u, prompts_[1].text.find("1. Remove the black cardboard")) << prompts_[1].text;
    RobotWindow white = robot_.Window(2);
    ASSERT_EQ(3u, white.statics.size());
    EXPECT_EQ(0u, white.statics[2].find("WARNING:"));
    EXPECT_EQ(1, host_->spIsCalibrated());
    EXPECT_EQ(1, host_->spIsTransSet());
}

TEST_F(CalibrationFlow, GreenTileInsteadOfTheControlMeasurement)
{
    StartEmulator("--tile open --catalog 6834");
    ASSERT_EQ(1, Open());
    host_->spSetGreenOption(1);
    AtTheConditions();
    AtAPrompt(kPrepare);
    AtAPrompt(kPrepare);
    AtAPrompt(kPrepare);
    EXPECT_EQ(1, host_->spCalibration(nullptr));
    ASSERT_EQ(3u, prompts_.size());
    EXPECT_EQ("Set green tile", prompts_[2].text);
    EXPECT_EQ(2, prompts_[2].measurements) << "after the black and white steps";
    EXPECT_EQ(3, Measurements()) << "the green tile, and no control measurement";
    std::vector<std::string> captions = Captions();
    EXPECT_EQ(0, std::count(captions.begin(), captions.end(), std::string(kControl)));
    float green[148] = {};
    EXPECT_EQ(0, host_->spGetGreenReflectance(0, green)) << "the green tile's data delivered";
    EXPECT_GT(green[15], green[0]) << "a green tile reflects most around 550 nm";
    EXPECT_GT(green[15], green[30]);
}

TEST_F(CalibrationFlow, SilentCalibrationShowsThePromptsOwnedByTheHostsWindow)
{
    StartEmulator("--tile open --catalog 6834");
    ASSERT_EQ(1, Open());
    LogEnvironment log("1");
    HostWindow window;
    AtAPrompt(kPrepare);
    AtAPrompt(kPrepare);
    AtTheControlMeasurement();
    EXPECT_EQ(1, host_->spSilentCalibration(window.get()));
    EXPECT_EQ((std::vector<std::string>{kPrepare, kPrepare, kControl}), Captions());
    for (const PromptSeen& p : prompts_)
        EXPECT_EQ(window.get(), p.owner);
    EXPECT_EQ(window.get(), controlOwner_);
    EXPECT_EQ(1, host_->spIsCalibrated());
    std::vector<std::string> messages = LogMessages(log.ReadLog());
    for (const char* name : {"spSilentCalibration", "spSilentBlackCalibration", "spSilentWhiteCalibration"})
        EXPECT_EQ(1, std::count(messages.begin(), messages.end(), name)) << name;

    AtAPrompt(kPrepare, IDCANCEL);
    EXPECT_EQ(0, host_->spSilentCalibration(window.get())) << "cancelled";
}

// The interval field takes 1 to 32 hours; Enter with anything else puts 8 back and keeps
// the dialog open.
TEST_F(CalibrationFlow, IntervalOutOfRangeIsPutBackToEight)
{
    StartEmulator("--tile open --catalog 6834");
    ASSERT_EQ(1, Open());
    std::vector<std::string> afterLeaving, afterEnter;
    AtTheConditions([&](HWND dialog) {
        HWND field = GetDlgItem(dialog, kInterval);
        for (const char* typed : {"0", "33"}) {
            SetFocus(field);
            SetWindowTextA(field, typed);
            SetFocus(GetDlgItem(dialog, IDCANCEL));
            char text[16] = {0};
            GetWindowTextA(field, text, sizeof text);
            afterLeaving.push_back(text);
        }
        SetFocus(field);
        SetWindowTextA(field, "0");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        char text[16] = {0};
        GetWindowTextA(field, text, sizeof text);
        afterEnter.push_back(text);
    });
    AtAPrompt(kPrepare);
    AtAPrompt(kPrepare);
    AtTheControlMeasurement();
    EXPECT_EQ(1, host_->spCalibration(nullptr));
    EXPECT_EQ((std::vector<std::string>{"8", "8"}), afterLeaving);
    EXPECT_EQ((std::vector<std::string>{"8"}), afterEnter);
    std::vector<std::string> captions = Captions();
    EXPECT_EQ((std::vector<std::string>{kConditions, "Error: 23008", "Error: 23007", "Error: 23008", kPrepare,
                                        kPrepare, kControl}),
              captions);
    EXPECT_EQ("Number must be bigger than 0", robot_.Window(1).text);
    EXPECT_EQ("Number must be smaller than 32", robot_.Window(2).text);
    EXPECT_EQ(8, FileInt("CalibHours"));
    EXPECT_EQ(1, host_->spIsCalibrated());
}

// A calibration whose settings file cannot be written is not kept, so it does not count: the
// operator is told which file, every view agrees, and the calibration time in force is again
// the one the file still holds. The sequence writes the file before the black prompt too, so
// the operator is not sent through the tiles for a calibration that cannot be kept.
TEST_F(CalibrationFlow, ACalibrationThatCannotBeWrittenDoesNotCount)
{
    enum class ReadOnly { FromTheStart, AtTheWhitePrompt };
    struct {
        const char* what;
        bool dialog;   // spCalibration, else spSilentWhiteCalibration
        ReadOnly from;
        size_t prompts;
        int32_t result;
        bool calibrated;   // the earlier calibration still counts
    } cases[] = {
        {"spSilentWhiteCalibration", false, ReadOnly::FromTheStart, 0, 0, false},
        {"the white step of spCalibration", true, ReadOnly::AtTheWhitePrompt, 2, 0, false},
        {"spCalibration before the black prompt", true, ReadOnly::FromTheStart, 0, 1, true},
    };
    for (const auto& c : cases) {
        StartEmulator("--tile white --catalog 1234");
        int64_t seeded = std::time(nullptr) - 3 * 3600;
        Seed("CalibTime", seeded);
        ASSERT_EQ(1, Open());
        std::string file = SettingsFile();
        auto makeReadOnly = [file] { SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY); };
        if (c.from == ReadOnly::FromTheStart)
            makeReadOnly();
        size_t first = robot_.WindowCount();
        int32_t result = -1;
        if (c.dialog) {
            AtTheConditions();
            if (c.prompts > 0) {
                AtAPrompt(kPrepare);
                AtAPrompt(kPrepare, IDOK, makeReadOnly);
            }
            result = host_->spCalibration(nullptr);
        } else {
            result = host_->spSilentWhiteCalibration();
        }

        EXPECT_EQ(c.result, result) << c.what;
        std::vector<RobotWindow> seen = WindowsSince(first);
        EXPECT_EQ(c.prompts, CountCaption(seen, kPrepare)) << c.what;
        EXPECT_EQ(0u, CountCaption(seen, kControl)) << c.what;
        ASSERT_EQ(1u, CountCaption(seen, "Error: 23042")) << c.what;
        RobotWindow box = *std::find_if(seen.begin(), seen.end(),
                                        [](const RobotWindow& w) { return w.caption == "Error: 23042"; });
        EXPECT_EQ("Unable to write calibration file.\n" + file, box.text) << c.what;
        EXPECT_EQ(RobotIcon::Exclamation, box.icon) << c.what;
        EXPECT_EQ(c.dialog ? conditions_.dialog : nullptr, box.owner) << c.what;

        EXPECT_EQ(c.calibrated ? 1 : 0, host_->spIsCalibrated()) << c.what;
        if (c.calibrated) {
            float spectrum[31];
            EXPECT_EQ(1, host_->spMeasure(nullptr, spectrum)) << c.what;
        } else {
            ExpectMeasuringRefused(c.what);
        }
        // spCalibration agrees; its dialog shows the earlier time, and it stops before the
        // tiles again.
        size_t again = robot_.WindowCount();
        AtTheConditions();
        EXPECT_EQ(c.calibrated ? 1 : 0, host_->spCalibration(nullptr)) << c.what;
        EXPECT_EQ(LocalMinutes(seeded), conditions_.text[kTimeText]) << c.what;
        std::vector<RobotWindow> afterwards = WindowsSince(again);
        EXPECT_EQ(1u, CountCaption(afterwards, "Error: 23042")) << c.what;
        EXPECT_EQ(0u, CountCaption(afterwards, kPrepare)) << c.what;

        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(seeded, FileInt("CalibTime")) << c.what << ": the file still holds the earlier time";
        Close();
        simulator_.Stop();
    }
}

// What the two exports report after each way a calibration can end. spCalibration tells
// whether the instrument is calibrated afterwards, as spIsCalibrated then does: an earlier
// valid calibration still counts after a Cancel, a failed black step, or a white step whose
// exchange failed (only the instrument's answer that its white calibration is not OK ends
// it). spSilentCalibration tells whether this calibration went through all its steps,
// which a Cancel at the green prompt after a good white step is not. One row per outcome, each
// with an earlier calibration not valid and valid, through both exports.
namespace {

enum class Outcome { Calibrated, CancelInTheDialog, CancelAtAPrompt, BlackStepFails, WhiteStepFails, CancelAtTheGreenPrompt };

struct OutcomeCase {
    const char* name;
    Outcome outcome;
    int32_t calibration[2];   // spCalibration, with the earlier calibration not valid / valid
    int32_t silent[2];        // spSilentCalibration; -1: no such outcome
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class CalibrationResults : public CalibrationFlow, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    void Arm(const char* fault)
    {
        EXPECT_TRUE(Control().Ok(fault)) << fault;
    }

    // The operator's answers for the outcome, through the dialog or without it.
    void ExpectWindowsFor(Outcome outcome, bool dialog)
    {
        if (dialog)
            AtTheConditions(nullptr, outcome == Outcome::CancelInTheDialog ? IDCANCEL : IDOK);
        switch (outcome) {
        case Outcome::Calibrated:
            AtAPrompt(kPrepare);
            AtAPrompt(kPrepare);
            AtTheControlMeasurement();
            break;
        case Outcome::CancelInTheDialog:
            break;
        case Outcome::CancelAtAPrompt:
            AtAPrompt(kPrepare, IDCANCEL);
            break;
        case Outcome::BlackStepFails:
            AtAPrompt(kPrepare, IDOK, [this] { Arm("fault error 1303 measure"); });
            break;
        case Outcome::WhiteStepFails:
            // Its measurement of the white tile: over the emulator's link a calibration the
            // instrument does not report as done counts as done all the same.
            AtAPrompt(kPrepare);
            AtAPrompt(kPrepare, IDOK, [this] { Arm("fault error 1303 measure"); });
            break;
        case Outcome::CancelAtTheGreenPrompt:
            AtAPrompt(kPrepare);
            AtAPrompt(kPrepare);
            AtAPrompt(kPrepare, IDCANCEL);
            break;
        }
    }
};

const OutcomeCase kOutcomes[] = {
    {"Calibrated", Outcome::Calibrated, {1, 1}, {1, 1}},
    {"CancelInTheDialog", Outcome::CancelInTheDialog, {0, 1}, {-1, -1}},
    {"CancelAtTheBlackPrompt", Outcome::CancelAtAPrompt, {0, 1}, {0, 0}},
    {"BlackStepFails", Outcome::BlackStepFails, {0, 1}, {0, 0}},
    {"WhiteStepFails", Outcome::WhiteStepFails, {0, 1}, {0, 0}},
    {"CancelAtTheGreenPrompt", Outcome::CancelAtTheGreenPrompt, {1, 1}, {0, 0}},
};

} // namespace

TEST_P(CalibrationResults, BothExports)
{
    const OutcomeCase& c = GetParam();
    StartEmulator("--tile white --catalog 1234");
    ASSERT_EQ(1, Open());
    host_->spSetGreenOption(c.outcome == Outcome::CancelAtTheGreenPrompt ? 1 : 0);
    for (int valid : {0, 1}) {
        for (bool dialog : {true, false}) {
            int32_t expected = dialog ? c.calibration[valid] : c.silent[valid];
            if (expected < 0)
                continue;
            std::string where = std::string(valid ? "valid before, " : "not valid before, ") +
                                (dialog ? "spCalibration" : "spSilentCalibration");
            // The earlier calibration: a white step, or one the host judged failed.
            if (valid)
                ASSERT_EQ(1, host_->spSilentWhiteCalibration()) << where;
            else
                host_->spGreenTileFail(1);
            ASSERT_EQ(valid, host_->spIsCalibrated()) << where;

            ExpectWindowsFor(c.outcome, dialog);
            int32_t result = dialog ? host_->spCalibration(nullptr) : host_->spSilentCalibration(nullptr);
            EXPECT_EQ(expected, result) << where;
            EXPECT_EQ(c.calibration[valid], host_->spIsCalibrated()) << where << ": calibrated afterwards";
            EXPECT_EQ(0u, robot_.PendingAnswers()) << where << ": every window the row expects came";
            ASSERT_TRUE(Control().Ok("fault clear"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CalibrationResults, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// The calibration options a host sets are kept in the settings file, so the next session has
// them; an interval that the file could not take is reported rather than counted on, and a
// green option (which returns nothing) is told to the operator, over the host's target window.
TEST_F(CalibrationFlow, IntervalAndGreenOptionSurviveARestart)
{
    auto interval = [this] {
        int32_t hours = -1;
        host_->spGetCalibrationInterval(&hours);
        return hours;
    };
    auto greenTileMeasurements = [this] {
        int before = Measurements();
        EXPECT_EQ(1, host_->spGreenTile(nullptr));
        return Measurements() - before;
    };
    auto twelveHoursInTheFile = [this] {
        int32_t hours = 12;
        return host_->spSetCalibrationIntervalInFile(&hours);
    };
    struct {
        const char* what;
        bool readOnly;
        std::function<int32_t()> set;
        int32_t result;   // -1: the export has none
        std::function<int32_t()> readBack;
        int32_t afterRestart;
        bool toldTheOperator;   // error 23042 with the file's path
    } cases[] = {
        {"the interval", false, twelveHoursInTheFile, 1, interval, 12, false},
        {"the interval, file read-only", true, twelveHoursInTheFile, 0, interval, 8, false},
        {"the green option", false, [this] { host_->spSetGreenOption(1); return -1; }, -1, greenTileMeasurements, 1,
         false},
        {"the green option, file read-only", true, [this] { host_->spSetGreenOption(1); return -1; }, -1,
         greenTileMeasurements, 0, true},
    };
    HWND target = CreateWindowA("STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                nullptr);
    for (const auto& c : cases) {
        StartEmulator("--tile green --catalog 1234");
        ASSERT_EQ(1, Open());
        host_->spSetTheTargetWindow(target);
        if (c.readOnly)
            SetFileAttributesA(SettingsFile().c_str(), FILE_ATTRIBUTE_READONLY);
        size_t boxes = robot_.WindowCount();
        EXPECT_EQ(c.result, c.set()) << c.what;
        SetFileAttributesA(SettingsFile().c_str(), FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(boxes + (c.toldTheOperator ? 1 : 0), robot_.WindowCount()) << c.what;
        if (c.toldTheOperator) {
            RobotWindow box = robot_.Window(boxes);
            EXPECT_EQ("Error: 23042", box.caption) << c.what;
            EXPECT_EQ("Unable to write calibration file.\n" + SettingsFile(), box.text) << c.what;
            EXPECT_EQ(target, box.owner) << c.what;
        }
        Close();
        ASSERT_EQ(1, Open());
        EXPECT_EQ(c.afterRestart, c.readBack()) << c.what;
        Close();
        simulator_.Stop();
        DeleteFileA(SettingsFile().c_str());
    }
    DestroyWindow(target);
}
