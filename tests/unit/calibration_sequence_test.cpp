// The calibration through the conditions dialog beside a scripted library: the order of the
// prompts and steps, the control measurement's list, a port plate changed between the steps,
// and the log lines of the steps the driver runs for itself.
#include <gtest/gtest.h>

#include "Corvane32.h"
#include "core/text_copy.h"
#include "module/module_records.h"
#include "scripted_library.h"
#include "support/dialog_steps.h"
#include "support/log_reader.h"
#include "support/operator_robot.h"
#include "support/scratch_folder.h"
#include "ui/control_measurement_dialog.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kD8[] = "6834";
constexpr char kConditions[] = "Calibration conditions";
constexpr char kPrompt[] = "Prepare for calibration";
constexpr char kControl[] = "CONTROL MEASUREMENT";
const int64_t kCalibratedBefore = ConnectedDriver::SetNowValue() - 600;

std::string Fixed3(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(value));
    return text;
}

class CalibrationSequence : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override
    {
        WatchControlListPainting(nullptr);
        driver_.reset();
        robot_.reset();
    }

    // A robot with no answers left, and a driver object on a d/8 instrument calibrated ten
    // minutes ago.
    void Fresh()
    {
        driver_.reset();
        robot_.reset();
        robot_.reset(new OperatorRobot);
        measurementsAtPrompts_.clear();
        driver_.reset(new ConnectedDriver("USB0", kD8));
        script.xmlReply = WhiteCalibrationOkReply();
        Corvane& d = Device();
        CopyText(d.szSettingsFile, SettingsFile().c_str());
        CopyText(d.szSettingsSection, "CONFIG");
        d.tCalibTime = kCalibratedBefore;
        d.dPortPlateSizeInchesCurrent = 0.5;
    }
    Corvane& Device() { return driver_->Device(); }
    std::string SettingsFile() const { return folder_ / "Corvane32_T.CAL"; }
    int FileInt(const char* key) const { return GetPrivateProfileIntA("CONFIG", key, -1, SettingsFile().c_str()); }

    // Ready at a prompt, after noting how many measurements the instrument has made and
    // doing what the test asks at that moment.
    RobotAnswer ReadyAtPrompt(std::function<void()> meanwhile = nullptr)
    {
        return RobotAnswer::Run([this, meanwhile](HWND, const RobotWindow&) {
                   measurementsAtPrompts_.push_back(script.measurements);
                   if (meanwhile)
                       meanwhile();
                   return IDOK;
               }).For(kPrompt);
    }

    ScratchFolder folder_{"calibration-sequence"};
    std::unique_ptr<OperatorRobot> robot_;
    std::unique_ptr<ConnectedDriver> driver_;
    std::vector<int> measurementsAtPrompts_;
};

std::vector<std::string> Captions(const OperatorRobot& robot)
{
    std::vector<std::string> captions;
    for (const RobotWindow& w : robot.Windows())
        captions.push_back(w.caption);
    return captions;
}

} // namespace

TEST_F(CalibrationSequence, PromptsStepsAndTheControlMeasurementInOrder)
{
    LogEnvironment log("1");
    std::vector<PaintedText> painted;
    int measurementsAtControl = -1;
    HWND conditions = nullptr;
    // The carousel moves before the black tile is asked for.
    Device().nCarouselMoveMS = 1500;
    DWORD calibratePressed = 0, blackPrompt = 0;
    robot_->Expect(RobotAnswer::Run([&conditions, &calibratePressed](HWND dialog, const RobotWindow&) {
                      conditions = dialog;
                      calibratePressed = GetTickCount();
                      return IDOK;
                  }).For(kConditions));
    robot_->Expect(ReadyAtPrompt([&blackPrompt] { blackPrompt = GetTickCount(); }));
    robot_->Expect(ReadyAtPrompt());
    robot_->Expect(RobotAnswer::Run([&](HWND dialog, const RobotWindow&) {
                      measurementsAtControl = script.measurements;
                      WhenShownHook::Run(dialog, [dialog, &painted] {
                          WatchControlListPainting([&painted](const PaintedText& t) { painted.push_back(t); });
                          RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                          WatchControlListPainting(nullptr);
                          Press(dialog, IDOK);
                      });
                      return RobotAnswer::kLeaveOpen;
                  }).For(kControl));

    EXPECT_EQ(1, spCalibration(nullptr));

    EXPECT_EQ((std::vector<std::string>{kConditions, kPrompt, kPrompt, kControl}), Captions(*robot_));
    std::vector<RobotWindow> w = robot_->Windows();
    EXPECT_EQ("Set black tile", w[1].statics.front());
    EXPECT_EQ("Set white tile", w[2].statics.front());
    for (size_t i = 1; i < w.size(); ++i)
        EXPECT_EQ(conditions, w[i].owner) << w[i].caption << ": owned by the conditions dialog";
    // The black step measures between the prompts; the white step's own measurement and the
    // control measurement come before the list.
    EXPECT_EQ((std::vector<int>{0, 1}), measurementsAtPrompts_);
    EXPECT_GE(blackPrompt - calibratePressed, 1500u) << "the carousel's wait before the black prompt";
    EXPECT_EQ(3, measurementsAtControl);
    EXPECT_EQ(1u, script.commands.size()) << "one white calibration";

    // 31 rows of wavelength and measured value (set 1 on a d/8 instrument: 50 + i percent).
    ASSERT_EQ(62u, painted.size());
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(std::to_string(400 + 10 * i) + "nm :", painted[2 * i].text) << i;
        EXPECT_EQ(Fixed3(50.0f + i), painted[2 * i + 1].text) << i;
    }

    EXPECT_EQ(ConnectedDriver::SetNowValue(), Device().tCalibTime);
    EXPECT_EQ(ConnectedDriver::SetNowValue(), FileInt("CalibTime_EXC"));
    EXPECT_FALSE(calibrationValidity.NeedsCalibration());
    // Each step the driver runs for itself logs once, as the host's call would.
    std::vector<std::string> messages = LogMessages(log.ReadLog());
    for (const char* name : {"spCalibration", "spSilentCalibration", "spSilentBlackCalibration",
                             "spSilentWhiteCalibration", "UNI_WritingCalibratedConds"})
        EXPECT_EQ(1, std::count(messages.begin(), messages.end(), name)) << name;
}

// A port plate changed between the steps: the warning, no calibration, and the time that a
// finished white step stamped is forgotten too.
TEST_F(CalibrationSequence, APortPlateChangedBetweenTheStepsEndsTheCalibration)
{
    struct Case {
        const char* what;
        int changeAtPrompt;   // 0 black, 1 white
        std::vector<std::string> windows;
        int measurements;
    } cases[] = {
        {"after the black step", 0, {kConditions, kPrompt, "Corvane"}, 1},
        {"after the white step", 1, {kConditions, kPrompt, kPrompt, "Corvane"}, 2},
    };
    for (const Case& c : cases) {
        Fresh();
        robot_->Expect(RobotAnswer::PressId(IDOK).For(kConditions));
        for (int prompt = 0; prompt < 2; ++prompt) {
            Corvane* device = &Device();
            robot_->Expect(ReadyAtPrompt(prompt == c.changeAtPrompt
                                            ? std::function<void()>([device] { device->dPortPlateSizeInchesCurrent = 1.0; })
                                            : nullptr));
        }

        EXPECT_EQ(0, spCalibration(nullptr)) << c.what;

        EXPECT_EQ(c.windows, Captions(*robot_)) << c.what;
        EXPECT_EQ("The port plate currently in device is not valid.\nPlease re-calibrate.",
                  robot_->Window(robot_->WindowCount() - 1).text) << c.what;
        EXPECT_EQ(c.measurements, script.measurements) << c.what;
        EXPECT_TRUE(calibrationValidity.NeedsCalibration()) << c.what;
        EXPECT_EQ(0, Device().tCalibTime) << c.what;
        EXPECT_EQ(0, FileInt("CalibTime_EXC")) << c.what << ": not calibrated after a restart either";
        EXPECT_EQ(0, FileInt("CalibTime_INC")) << c.what;
    }
}
