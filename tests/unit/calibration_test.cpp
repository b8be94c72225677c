// Calibrating through a scripted library: the white step over USB and TCP, the settings
// write, validity, time left, the interval and the green tile.
#include <gtest/gtest.h>

#include "Corvane32.h"
#include "exchange/device_link.h"
#include "module/module_records.h"
#include "scripted_library.h"
#include "support/log_reader.h"
#include "support/operator_robot.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"

#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>
#include <cstring>

namespace {
// A reply whose Result value is FAILED rather than OK; over USB it fails the white step, over
// TCPIP0 it still counts as done.
const char* kNotOkReply = "<Reply><String Name=\"Result\" Value=\"FAILED\" /></Reply>";

// The driver's settings file, in a scratch folder.
void UseSettingsFileIn(Corvane& device, const ScratchFolder& folder)
{
    // The path is the scratch folder plus the file name, cut to the buffer's size by snprintf; the
    // section written here is the one StoredCalibTime reads back.
    std::snprintf(device.szSettingsFile, sizeof device.szSettingsFile, "%s\\Corvane32_T.CAL",
                  folder.Path().c_str());
    std::strcpy(device.szSettingsSection, "CONFIG");
}

int StoredCalibTime(const Corvane& device)
{
    // GetPrivateProfileIntA gives the default -1 when the key is missing, so -1 means no CalibTime
    // entry reached the file, while 0 means one was written as zero.
    return GetPrivateProfileIntA("CONFIG", "CalibTime", -1, device.szSettingsFile);
}
} // namespace

TEST(WhiteCalibration, OkStampsTheTimeAndWritesTheSettings)
{
    ScratchFolder folder("white");
    ConnectedDriver driver;
    UseSettingsFileIn(driver.Device(), folder);
    // Marked as needed first, so the final EXPECT_FALSE shows that the OK reply cleared the mark
    // rather than it never being set.
    calibrationValidity.MarkNeeded();
    script.xmlReply = WhiteCalibrationOkReply();
    EXPECT_EQ(1, spSilentWhiteCalibration());
    ASSERT_EQ(1u, script.commands.size());
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\"?><Command Id=\"29\" Name=\"PerformWhiteCalibration\"/>",
              script.commands[0]);
    EXPECT_EQ(1, script.measurements) << "a measurement follows the white calibration";
    EXPECT_EQ(ConnectedDriver::SetNowValue(), driver.Device().tCalibTime);
    EXPECT_EQ(ConnectedDriver::SetNowValue(), StoredCalibTime(driver.Device()));
    EXPECT_FALSE(calibrationValidity.NeedsCalibration());
}

TEST(WhiteCalibration, NotOkOverUsbFailsAndClearsTheStoredTime)
{
    ScratchFolder folder("white");
    OperatorRobot robot;
    ConnectedDriver driver("USB0");
    UseSettingsFileIn(driver.Device(), folder);
    // A nonzero time beforehand, so the zero expected below shows the failure cleared it in memory
    // and in the file.
    driver.Device().tCalibTime = 1600000000;
    script.xmlReply = kNotOkReply;
    EXPECT_EQ(0, spSilentWhiteCalibration());
    ASSERT_EQ(1u, robot.WindowCount());
    EXPECT_EQ("Corvane", robot.Window(0).caption);
    EXPECT_EQ("Error: White calibration failed.", robot.Window(0).text);
    EXPECT_EQ(RobotIcon::Information, robot.Window(0).icon);
    EXPECT_EQ(0, driver.Device().tCalibTime);
    EXPECT_EQ(0, StoredCalibTime(driver.Device()));
    EXPECT_TRUE(calibrationValidity.NeedsCalibration());
    // After a failed white calibration the tile is not measured.
    EXPECT_EQ(0, script.measurements);
}

// The same FAILED reply over a TCPIP0 link returns 1, shows no box and stamps the time, with no
// settings file set up.
TEST(WhiteCalibration, NotOkOverTheEmulatorLinkCountsAsDone)
{
    OperatorRobot robot;
    ConnectedDriver driver("TCPIP0");
    script.xmlReply = kNotOkReply;
    EXPECT_EQ(1, spSilentWhiteCalibration());
    EXPECT_EQ(0u, robot.WindowCount());
    EXPECT_EQ(ConnectedDriver::SetNowValue(), driver.Device().tCalibTime);
}

// The Result check is a plain substring match: surrounding text is allowed, but single quotes, no
// space before "/>", lowercase names or an empty reply all fail.
TEST(WhiteCalibration, ReplyCheckIsExact)
{
    struct { const char* reply; bool ok; } cases[] = {
        {"<a/><String Name=\"Result\" Value=\"OK\" /><b/>", true},
        {"<String Name='Result' Value='OK' />", false},
        {"<String Name=\"Result\" Value=\"OK\"/>", false},
        {"<string name=\"Result\" value=\"OK\" />", false},
        {"", false},
    };
    for (const auto& c : cases) {
        ConnectedDriver driver("USB0");
        script.xmlReply = c.reply;
        // Starts at the opposite of the expected value, so a call that never writes the flag fails
        // the check.
        bool ok = !c.ok;
        char reply[1024], command[1024];
        driver.Device().pDevice->PerformWhiteCalibration(&ok, reply, sizeof reply, command, sizeof command);
        EXPECT_EQ(c.ok, ok) << c.reply;
        EXPECT_STREQ(c.reply, reply);
    }
}

TEST(WhiteCalibration, ResultAndReplyComeBackTogetherAndAreCut)
{
    ConnectedDriver driver("USB0");
    script.sendReceiveResult = 613;
    // 2000 filler characters come before the OK reply, so the reply is longer than the 1024-byte
    // buffer.
    script.xmlReply = std::string(2000, 'x') + WhiteCalibrationOkReply();
    bool ok = false;
    char reply[1024];
    // Filled with 'Z' so bytes the call did not write can be told from bytes it did.
    std::memset(reply, 'Z', sizeof reply);
    // The exchange's result (613) is returned even though the reply was recognised as OK; the two
    // are reported independently.
    EXPECT_EQ(613, driver.Device().pDevice->PerformWhiteCalibration(&ok, reply, sizeof reply, nullptr, 0));
    EXPECT_TRUE(ok);
    // The long reply comes back cut to 1022 characters.
    EXPECT_EQ(1022u, std::strlen(reply));
    // With null buffers and zero sizes the call still runs and still returns the exchange's
    // result.
    EXPECT_EQ(613, driver.Device().pDevice->PerformWhiteCalibration(&ok, nullptr, 0, nullptr, 0));
}

// The white step's exchange fails: the command itself, or the tile's measurement after an
// OK. The box says why, and the calibration in force stays, in memory and in the file.
TEST(WhiteCalibration, AFailedExchangeIsShownAndKeepsTheCalibration)
{
    // Each case fails one part of the exchange: the command's send/receive, the binary measurement
    // exchange, or a binary reply carrying error 1303.
    struct {
        int sendReceiveResult;
        int sendReceiveBinResult;
        std::vector<unsigned char> binReply;
        const char* box;
    } cases[] = {
        {613, 0, {}, "Error: [613] - Connection timeout."},
        {612, 0, {}, "Error: [612] - General connection error."},
        {0, 606, {}, "Error: [606] - Message could not be sent - Destination component is unknown."},
        {0, 0, ErrorReply(1303), "Error: [1303] - Measurement error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ScratchFolder folder("white");
        OperatorRobot robot;
        ConnectedDriver driver("USB0");
        UseSettingsFileIn(driver.Device(), folder);
        driver.Device().tCalibTime = 1600000000;
        script.sendReceiveResult = c.sendReceiveResult;
        script.xmlReply = WhiteCalibrationOkReply();
        script.sendReceiveBinResult = c.sendReceiveBinResult;
        if (!c.binReply.empty())
            script.binReply = c.binReply;
        EXPECT_EQ(0, spSilentWhiteCalibration());
        ASSERT_EQ(1u, robot.WindowCount());
        EXPECT_EQ(c.box, robot.Window(0).text);
        // The calibration time set before the call survives every failure case.
        EXPECT_EQ(1600000000, driver.Device().tCalibTime);
        EXPECT_FALSE(calibrationValidity.NeedsCalibration());
        EXPECT_EQ(-1, StoredCalibTime(driver.Device())) << "the settings file was written";
    }
}

// Expiry is 1700000000 + 2 * 3600 = 1700007200; one second before it counts as calibrated, at that
// second it does not, and the check marks calibration as needed.
TEST(CalibrationState, IsCalibratedCountsTheExpirySecondAsExpired)
{
    ConnectedDriver driver;
    driver.Device().tCalibTime = 1700000000;
    driver.Device().nCalibHours = 2;
    ConnectedDriver::SetNow(1700000000 + 2 * 3600 - 1);
    EXPECT_EQ(1, spIsCalibrated());
    ConnectedDriver::SetNow(1700000000 + 2 * 3600);
    EXPECT_EQ(0, spIsCalibrated());
    EXPECT_TRUE(calibrationValidity.NeedsCalibration());
}

// Expiry is 1700000000 + 8 * 3600; 3723 seconds before it splits as 1 h, 2 min, 3 s, while 0 or a
// negative remainder gives result 0 with all parts zero.
TEST(CalibrationState, TimeLeftInHoursMinutesSeconds)
{
    ConnectedDriver driver;
    driver.Device().tCalibTime = 1700000000;
    driver.Device().nCalibHours = 8;
    const int64_t expiry = 1700000000 + 8 * 3600;
    struct { int64_t before; int32_t result, h, m, s; } cases[] = {
        {3723, 1, 1, 2, 3}, {59, 1, 0, 0, 59}, {3600, 1, 1, 0, 0}, {1, 1, 0, 0, 1}, {0, 0, 0, 0, 0}, {-10, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ConnectedDriver::SetNow(expiry - c.before);
        int32_t h = -1, m = -1, s = -1;
        EXPECT_EQ(c.result, spGetCalibrationTimeLeft(&h, &m, &s)) << c.before;
        EXPECT_EQ(c.h, h) << c.before;
        EXPECT_EQ(c.m, m) << c.before;
        EXPECT_EQ(c.s, s) << c.before;
    }
    // Once marked as needed the result is 0, yet the remaining time is still filled in, here 10
    // seconds.
    calibrationValidity.MarkNeeded();
    ConnectedDriver::SetNow(expiry - 10);
    int32_t h, m, s;
    EXPECT_EQ(0, spGetCalibrationTimeLeft(&h, &m, &s)) << "time left, but the calibration failed";
    EXPECT_EQ(10, s);
}

// Values above 32 are stored as 32; a negative value is stored as given but reported as 0; both
// calls return 1 in every case.
TEST(CalibrationState, IntervalSetterAndGetter)
{
    ConnectedDriver driver;
    struct { int32_t set; int32_t kept; int32_t reported; } cases[] = {
        {32, 32, 32}, {33, 32, 32}, {100, 32, 32}, {1, 1, 1}, {0, 0, 0}, {-5, -5, 0},
    };
    for (const auto& c : cases) {
        int32_t hours = c.set, out = -1;
        EXPECT_EQ(1, spSetCalibrationInterval(&hours));
        EXPECT_EQ(c.kept, driver.Device().nCalibHours) << c.set;
        EXPECT_EQ(1, spGetCalibrationInterval(&out));
        EXPECT_EQ(c.reported, out) << c.set;
    }
}

// With nGreenRun left at 0 the call returns 1 without measuring, and the green data already held
// stays as it was.
TEST(GreenTile, WithoutGreenRunNothingIsMeasured)
{
    ConnectedDriver driver;
    driver.Device().fGreenData[0] = 0.123f;
    EXPECT_EQ(1, spGreenTile(nullptr));
    EXPECT_EQ(0, script.measurements);
    EXPECT_FLOAT_EQ(0.123f, driver.Device().fGreenData[0]);
}

TEST(GreenTile, MeasuredDataIsDeliveredAndAFailureSetsTheFlag)
{
    OperatorRobot robot;
    ConnectedDriver driver;
    driver.Device().nGreenRun = 1;
    EXPECT_EQ(1, spGreenTile(nullptr));
    float out[148] = {0};
    // 0 here means data was delivered; the first value and the gloss come from the scripted
    // measurement.
    EXPECT_EQ(0, spGetGreenReflectance(0, out));
    EXPECT_FLOAT_EQ(0.10f, out[0]);
    EXPECT_FLOAT_EQ(50.0f, driver.Device().fGreenGloss);

    // A flag of 0 leaves validity as it was; 1 marks calibration as needed.
    spGreenTileFail(0);
    EXPECT_FALSE(calibrationValidity.NeedsCalibration());
    spGreenTileFail(1);
    EXPECT_TRUE(calibrationValidity.NeedsCalibration());

    driver.Device().bDeviceConnected = false;
    EXPECT_EQ(0, spGreenTile(nullptr));
    // Only the first element is set to 7, the rest start at zero; after the failed tile call the
    // getter returns 1 and leaves the buffer alone, though data was delivered earlier.
    float untouched[148] = {7.0f};
    EXPECT_EQ(1, spGetGreenReflectance(0, untouched));
    EXPECT_EQ(7.0f, untouched[0]);
}

// Connected, one measurement and result 1; disconnected, result 0, the failure counter goes to 1,
// no further measurement is made and one box is shown.
TEST(BlackCalibration, MeasuresOnceOrReportsTheInstrumentUnusable)
{
    OperatorRobot robot;
    ConnectedDriver driver;
    EXPECT_EQ(1, spSilentBlackCalibration());
    EXPECT_EQ(1, script.measurements);
    driver.Device().bDeviceConnected = false;
    EXPECT_EQ(0, spSilentBlackCalibration());
    EXPECT_EQ(1, driver.Device().nMeasureFailed);
    EXPECT_EQ(1, script.measurements) << "an instrument that is not connected was asked";
    ASSERT_EQ(1u, robot.WindowCount()) << "the refusal says why";
    EXPECT_EQ("Error: [609] - Device %s has been disconnected", robot.Window(0).text);
}

// The answers that hold whatever the instrument does, and the silent green tile check, which
// measures as spGreenTile does, under its own name in the log.
TEST(CalibrationExports, BlackFirstAndNeededAndTheSilentGreenTile)
{
    // Logging is switched on so the exported functions' names can be counted in the log
    // afterwards.
    LogEnvironment log("1");
    OperatorRobot robot;
    ConnectedDriver driver;
    // Both return 1 before any case changes the instrument's state.
    EXPECT_EQ(1, spIsBlackCalibrationFirst());
    EXPECT_EQ(1, spIsBlackCalibrationNeeded());
    struct {
        const char* what;
        int32_t greenRun;
        bool connected;
        int32_t result;
        int measurements;
        int32_t greenReflectance;   // spGetGreenReflectance: 0 delivered
    } cases[] = {
        {"no green tile check asked for", 0, true, 1, 0, 0},
        {"the green tile check", 1, true, 1, 1, 0},
        {"the instrument unusable", 1, false, 0, 0, 1},
    };
    for (const auto& c : cases) {
        driver.Device().nGreenRun = c.greenRun;
        driver.Device().bDeviceConnected = c.connected;
        // The driver and script counters carry over between cases, so each case counts only its
        // own measurements.
        int before = script.measurements;
        EXPECT_EQ(c.result, spGreenTileSilent(nullptr)) << c.what;
        EXPECT_EQ(c.measurements, script.measurements - before) << c.what;
        float out[148] = {0};
        EXPECT_EQ(c.greenReflectance, spGetGreenReflectance(0, out)) << c.what;
    }
    std::vector<std::string> messages = LogMessages(log.ReadLog());
    // Each of the three calls logs under the silent name, and none logs under spGreenTile,
    // although the green tile check measures the same way.
    EXPECT_EQ(3, std::count(messages.begin(), messages.end(), std::string("spGreenTileSilent")));
    EXPECT_EQ(0, std::count(messages.begin(), messages.end(), std::string("spGreenTile")));
}
