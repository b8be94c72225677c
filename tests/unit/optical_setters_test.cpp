// The optical setters beside a scripted library: the log lines they write, what a setting
// that cannot be sent or written leaves behind, and the outputs they fill.
#include <gtest/gtest.h>

#include "Corvane32.h"
#include "core/text_copy.h"
#include "log/log.h"
#include "module/module_records.h"
#include "scripted_library.h"
#include "support/log_reader.h"
#include "support/operator_robot.h"
#include "support/scratch_folder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Exported under its decorated name only, so the header's list does not declare it; this
// program links the export's own definition.
int32_t spSetReflectanceMode();

namespace {

const char kD8[] = "6834";
const char kGeometry45[] = "1234";

// A driver object whose settings never reach the instrument.
class RefusingSettings : public Corvane {
public:
    // Settings always fail to be sent here, so any setter that must send them gets 0 back.
    RefusingSettings() : Corvane(Corvane::DefaultsOnly{}) {}
    int iSetParameters() override { return 0; }
};

class OpticalSetters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global log level is saved here and restored in TearDown.
        savedLevel_ = nLogLevel;
        nLogLevel = 0;   // only the export side's lines
        Connect(kD8);
    }
    void TearDown() override
    {
        // The driver is released before the log level is restored.
        driver_.reset();
        nLogLevel = savedLevel_;
    }
    void Connect(const char* catalog)
    {
        // The previous driver is released before the next one is built, so only one exists at a
        // time.
        driver_.reset();
        driver_.reset(new ConnectedDriver("USB0", catalog));
        UseSettingsFile(Device());
    }
    void UseSettingsFile(Corvane& device) const
    {
        // The device's settings are pointed at a file in the scratch folder, under section CONFIG.
        CopyText(device.szSettingsFile, SettingsFile().c_str());
        CopyText(device.szSettingsSection, "CONFIG");
    }
    Corvane& Device() { return driver_->Device(); }
    std::string SettingsFile() const { return folder_ / "Corvane32_T.CAL"; }

    // Members are destroyed in reverse order, so the driver goes before the robot, the log and the
    // scratch folder.
    ScratchFolder folder_{"optical-setters"};
    LogEnvironment log_{nullptr};
    OperatorRobot robot_;
    std::unique_ptr<ConnectedDriver> driver_;
    int savedLevel_ = 0;
};

} // namespace

TEST_F(OpticalSetters, LogLines)
{
    log_.SetLevel("1");
    int32_t out[6];
    struct {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> lines;
    } cases[] = {
        {"specular included", [] { spSetSpecularIncluded(); }, {"spSetSpecularIncluded", "spSetSp(1)", "spSetSp(1)"}},
        {"specular excluded", [] { spSetSpecularExcluded(); }, {"spSetSpecularExcluded", "spSetSp(0)", "spSetSp(0)"}},
        {"UV excluded", [] { spSetUVExcluded(); }, {"spSetUVExcluded", "DoubleUVCutoffManager"}},
        {"UV included", [] { spSetUVIncluded(); }, {"spSetUVIncluded", "DoubleUVCutoffManager"}},
        {"UV calibrator", [] { spSetUVCalibrator(); }, {"spSetUVCalibrator"}},
        {"FL40", [] { spSetCutOffFilterFL40(); }, {"DoubleUVCutoffManager"}},
        {"FL42", [] { spSetCutOffFilterFL42(); }, {"DoubleUVCutoffManager"}},
        {"FL46", [] { spSetCutOffFilterFL46(); }, {"DoubleUVCutoffManager"}},
        {"transmission set", [] { spIsTransSet(); }, {"spIsTransSet"}},
        {"transmission capable", [] { spIsTransmittanceCapable(); }, {"spIsTransmittanceCapable"}},
        {"reflectance", [] { spSetReflectanceMode(); }, {"spSetReflectanceMode"}},
        {"transmittance", [] { spSetTransmittanceMode(); }, {"spSetTransmittanceMode"}},
        {"controls", [&] { spInstrumentControls(out, out + 1, out + 2, out + 3, out + 4, out + 5); },
         {"spInstrumentControls"}},
        {"set flashes", [] { spSetFlashControlNumberOfFlashes(); }, {}},
        {"get flashes", [&] { spGetFlashControlNumberOfFlashes(out); }, {}},
    };
    for (const auto& c : cases) {
        // Deleting the log before each call leaves only that call's lines in ReadLog.
        DeleteFileA(log_.LogPath().c_str());
        c.call();
        EXPECT_EQ(c.lines, LogMessages(log_.ReadLog())) << c.what;
    }

    // The aperture setter's last line names the code with a blank after it.
    DeleteFileA(log_.LogPath().c_str());
    // The robot presses OK in the aperture dialog, and the setter returns 'M'.
    robot_.Expect(RobotAnswer::PressId(IDOK));
    EXPECT_EQ('M', spSetSpot(nullptr));
    std::vector<std::string> spot = LogMessages(log_.ReadLog());
    ASSERT_FALSE(spot.empty());
    EXPECT_EQ("spSetSpot", spot.front());
    EXPECT_EQ("spSetSpot = M ", spot.back());
}

// A setting that cannot be sent or written: the setter reports 0, the new value stands and so
// does the calibration mark it brought (a mark the next start would lose without the value's
// calibration time), and the wait cursor is gone again.
TEST_F(OpticalSetters, AFailedSendOrWriteKeepsTheMarkAndRestoresTheCursor)
{
    struct {
        const char* what;
        bool refuseToSend;
    } cases[] = {{"settings that cannot be sent", true}, {"a settings file that cannot be written", false}};
    HCURSOR hostCursor = LoadCursor(nullptr, IDC_CROSS);
    for (const auto& c : cases) {
        RefusingSettings refusing;
        CopyText(refusing.szCatalogNumber, kD8);
        // There are two ways to fail. RefusingSettings has a settings file but cannot send, while
        // the connected device can send but has no settings file to write.
        Corvane& device = c.refuseToSend ? static_cast<Corvane&>(refusing) : Device();
        if (c.refuseToSend)
            UseSettingsFile(device);
        else
            device.szSettingsFile[0] = '\0';   // no settings file to write
        // pInstrument is redirected to the chosen object and restored at the end of each case.
        pInstrument = &device;
        device.nSpecular = 0;
        device.nUVMode = 1;
        // Calibrating 60 seconds before the clock makes the calibration valid before each setter
        // runs.
        device.tCalibTime = ConnectedDriver::SetNowValue() - 60;
        calibrationValidity.Clear();

        SetCursor(hostCursor);
        EXPECT_EQ(0, spSetSpecularIncluded()) << c.what;
        EXPECT_EQ(hostCursor, GetCursor()) << c.what << ": the host's cursor is back";
        EXPECT_EQ(1, device.nSpecular) << c.what;
        EXPECT_TRUE(calibrationValidity.NeedsCalibration())
            << c.what << ": the included mode was never calibrated";

        calibrationValidity.Clear();
        EXPECT_EQ(0, spSetUVExcluded()) << c.what;
        EXPECT_EQ(0, device.nUVMode) << c.what;
        // Excluding UV also clears tCalibTime.
        EXPECT_EQ(0, device.tCalibTime) << c.what;
        EXPECT_TRUE(calibrationValidity.NeedsCalibration()) << c.what;

        calibrationValidity.Clear();
        device.nMeasMode = 1;
        EXPECT_EQ(0, spSetReflectanceMode()) << c.what;
        EXPECT_EQ(0, device.nMeasMode) << c.what;
        EXPECT_TRUE(calibrationValidity.NeedsCalibration()) << c.what;

        calibrationValidity.Clear();
        device.nMeasMode = 2;
        device.nSpecular = 1;
        // From nMeasMode 2 with specular included, the transmittance setter leaves both nMeasMode
        // and nSpecular at 0.
        EXPECT_EQ(0, spSetTransmittanceMode()) << c.what;
        EXPECT_EQ(0, device.nMeasMode) << c.what;
        EXPECT_EQ(0, device.nSpecular) << c.what;
        EXPECT_TRUE(calibrationValidity.NeedsCalibration()) << c.what << ": transmission left";

        // Neither way of failing creates the settings file.
        EXPECT_FALSE(FileExists(SettingsFile())) << c.what;
        pInstrument = &Device();
    }
}

TEST_F(OpticalSetters, FilterRequestsOtherThanTheFourHundredChangeNothing)
{
    // FL42, FL46 and the UV calibrator each return 0 and leave the UV mode, the calibration and
    // the settings file untouched. Only FL40 sets the UV mode to 0 and writes it.
    Device().nUVMode = 1;
    Device().tCalibTime = ConnectedDriver::SetNowValue() - 60;
    EXPECT_EQ(0, spSetCutOffFilterFL42());
    EXPECT_EQ(0, spSetCutOffFilterFL46());
    EXPECT_EQ(0, spSetUVCalibrator());
    EXPECT_EQ(1, Device().nUVMode);
    EXPECT_FALSE(calibrationValidity.NeedsCalibration());
    EXPECT_FALSE(FileExists(SettingsFile())) << "nothing to write";
    EXPECT_EQ(1, spSetCutOffFilterFL40());
    EXPECT_EQ(0, Device().nUVMode);
    // The default of -1 tells a missing key apart from a written 0.
    EXPECT_EQ(0, GetPrivateProfileIntA("CONFIG", "UVMode", -1, SettingsFile().c_str()));
}

TEST_F(OpticalSetters, InstrumentControlsFillOnlyTheOutputsGiven)
{
    struct {
        const char* catalog;
        int32_t first;
    } geometries[] = {{kD8, 1}, {kGeometry45, 0}};
    for (const auto& g : geometries) {
        Connect(g.catalog);
        int32_t v[6] = {7, 7, 7, 7, 7, 7};
        EXPECT_EQ(1, spInstrumentControls(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]));
        EXPECT_EQ((std::vector<int32_t>{g.first, 1, 0, 0, 0, 0}), std::vector<int32_t>(v, v + 6)) << g.catalog;
    }
    // Null outputs are skipped, and the call still returns 1.
    EXPECT_EQ(1, spInstrumentControls(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    int32_t b = 7, f = 7;
    EXPECT_EQ(1, spInstrumentControls(nullptr, &b, nullptr, nullptr, nullptr, &f));
    EXPECT_EQ(1, b);
    EXPECT_EQ(0, f);

    int32_t flashes = 7;
    EXPECT_EQ(1, spGetFlashControlNumberOfFlashes(&flashes));
    EXPECT_EQ(1, flashes);
    EXPECT_EQ(1, spGetFlashControlNumberOfFlashes(nullptr));
    EXPECT_EQ(1, spSetFlashControlNumberOfFlashes());
}

TEST_F(OpticalSetters, WithoutADriverObjectNothingIsChanged)
{
    // Without a driver object most calls return 0. spInstrumentControls still returns 1 and writes
    // 0 to the first output, and no dialog opens.
    pInstrument = nullptr;
    EXPECT_EQ(0, spSetSpecularIncluded());
    EXPECT_EQ(0, spSetUVExcluded());
    EXPECT_EQ(0, spSetCutOffFilterFL40());
    EXPECT_EQ(0, spSetReflectanceMode());
    EXPECT_EQ(0, spIsTransSet());
    EXPECT_EQ(0, spSetSpot(nullptr));
    EXPECT_EQ(0, spSetUVFilter(nullptr));
    int32_t a = 7;
    EXPECT_EQ(1, spInstrumentControls(&a, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, a);
    EXPECT_EQ(0u, robot_.WindowCount()) << "no dialog without a driver object";
    pInstrument = &Device();
}
