// Measuring through a scripted library: data set choice, error replies, a lost link, the
// request record, and spMeasure / spGlossMeasure with the calibration expiry.
#include <gtest/gtest.h>

#include "core/records/measurement_record.h"
#include "Corvane32.h"
#include "instrument/instrument_state.h"
#include "module/module_records.h"
#include "scripted_library.h"
#include "support/operator_robot.h"

#include <cstring>

namespace {
// This is the reflectance value the test expects from data set `set` at index i, already scaled by
// 0.01. For example, set 1 at index 30 gives (10 + 40 + 30) * 0.01 = 0.80.
float SetValue(int set, int i) { return (10.0f + 40.0f * set + i) * 0.01f; }
}

TEST(DoGetMeasure, DataSetFollowsGeometryAndSpecularMode)
{
    // The catalog and the specular mode pick the set. "1234" gives set 0 either way, "7070" gives
    // set 1 only with specular excluded, "6834" gives set 1, and an empty catalog gives set 0. The
    // gloss is expected to be 50 plus the set.
    struct { const char* catalog; int specular; int set; } cases[] = {
        {"1234", 0, 0}, {"1234", 1, 0}, {"7070", 0, 1}, {"7070", 1, 0}, {"6834", 0, 1}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        ConnectedDriver driver("USB0", c.catalog);
        driver.Device().nSpecular = c.specular;
        // Only the first 31 entries receive data, so entry 31 keeps the zero it was given here.
        float reflectance[148] = {0};
        float gloss = -1.0f;
        ASSERT_EQ(1, driver.Device().DoGetMeasure(reflectance, &gloss)) << c.catalog;
        EXPECT_FLOAT_EQ(SetValue(c.set, 0), reflectance[0]) << c.catalog << " " << c.specular;
        EXPECT_FLOAT_EQ(SetValue(c.set, 30), reflectance[30]) << c.catalog << " " << c.specular;
        EXPECT_EQ(0.0f, reflectance[31]);
        EXPECT_FLOAT_EQ(50.0f + c.set, gloss);
    }
}

TEST(DoGetMeasure, SendsTheRequestRecordWithCommand149)
{
    ConnectedDriver driver;
    float reflectance[148], gloss;
    ASSERT_EQ(1, driver.Device().DoGetMeasure(reflectance, &gloss));
    ASSERT_EQ(kMeasurementRecordSize, script.lastRequest.size());
    EXPECT_EQ(149, script.lastCommandCode);
    // Comparing 9 bytes also checks the terminating zero after "Standard" at offset 2.
    EXPECT_EQ(0, std::memcmp(&script.lastRequest[2], "Standard", 9));
    int32_t kind;
    // memcpy reads the int32 at offset 1120 without assuming it is aligned.
    std::memcpy(&kind, &script.lastRequest[1120], 4);
    EXPECT_EQ(4, kind);
}

TEST(DoGetMeasure, ErrorReplyIsShownAndKeepsTheLink)
{
    OperatorRobot robot;
    ConnectedDriver driver;
    // The library answers with error 1303. The driver shows an unowned information box but stays
    // connected and attached.
    script.binReply = ErrorReply(1303);
    float reflectance[148], gloss;
    EXPECT_EQ(0, driver.Device().DoGetMeasure(reflectance, &gloss));
    ASSERT_EQ(1u, robot.WindowCount());
    RobotWindow w = robot.Window(0);
    EXPECT_EQ("Corvane", w.caption);
    EXPECT_EQ("Error: [1303] - Measurement error", w.text);
    EXPECT_EQ(RobotIcon::Information, w.icon);
    EXPECT_EQ(nullptr, w.owner);
    EXPECT_TRUE(driver.Device().bDeviceConnected);
    EXPECT_EQ(1, bAttached.load());
}

TEST(DoGetMeasure, ATwelveByteReplyIsASuccess)
{
    ConnectedDriver driver;
    // A reply of twelve zero bytes counts as a good measurement.
    script.binReply.assign(12, 0);
    float reflectance[148], gloss;
    EXPECT_EQ(1, driver.Device().DoGetMeasure(reflectance, &gloss));
}

TEST(DoGetMeasure, LostLinkDisconnectsUntilReopened)
{
    OperatorRobot robot;
    ConnectedDriver driver;
    // A send/receive result of 606 is treated as a lost link, which clears bDeviceConnected,
    // bAttached and nConnected.
    script.sendReceiveBinResult = 606;
    float reflectance[148], gloss;
    EXPECT_EQ(0, driver.Device().DoGetMeasure(reflectance, &gloss));
    ASSERT_EQ(1u, robot.WindowCount());
    EXPECT_EQ("Error: [606] - Message could not be sent - Destination component is unknown.", robot.Window(0).text);
    EXPECT_FALSE(driver.Device().bDeviceConnected);
    EXPECT_EQ(0, bAttached.load());
    EXPECT_EQ(0, driver.Device().nConnected.load());
    // Clearing the scripted result does not reconnect. The status check and the measurement both
    // still fail, and the measurement count stays at 1, so iMeasure never reaches the library.
    script.sendReceiveBinResult = 0;
    EXPECT_EQ(0, driver.Device().iCheckStatus());
    EXPECT_EQ(0, driver.Device().iMeasure());
    EXPECT_EQ(1, script.measurements);
    ASSERT_EQ(2u, robot.WindowCount()) << "the refused measurement says why";
    EXPECT_EQ("Error: [609] - Device %s has been disconnected", robot.Window(1).text);
}

TEST(SpMeasure, NeverCalibratedFailsWithCalibrateFirst)
{
    OperatorRobot robot;
    ConnectedDriver driver;
    float out[31];
    std::fill(out, out + 31, -1.0f);
    // With no calibration time set, spMeasure refuses with error 23023 before any measurement is
    // made.
    EXPECT_EQ(0, spMeasure(nullptr, out));
    ASSERT_EQ(1u, robot.WindowCount());
    EXPECT_EQ("Error: 23023", robot.Window(0).caption);
    EXPECT_EQ("Instrument needs to be calibrated first.", robot.Window(0).text);
    EXPECT_EQ(RobotIcon::Exclamation, robot.Window(0).icon);
    EXPECT_EQ(-1.0f, out[0]) << "the host's buffer is left as it was";
    EXPECT_EQ(0, script.measurements);
}

TEST(SpMeasure, AfterWhiteCalibrationDeliversFractions)
{
    ConnectedDriver driver("USB0", "7070");
    // A successful silent white calibration stamps tCalibTime with the test clock's value, which
    // makes the calibration valid.
    script.xmlReply = WhiteCalibrationOkReply();
    ASSERT_NE(0, spSilentWhiteCalibration());
    EXPECT_EQ(ConnectedDriver::SetNowValue(), driver.Device().tCalibTime);
    float out[31];
    ASSERT_EQ(1, spMeasure(nullptr, out));
    // "7070" with the default specular setting reads set 1 for all 31 values.
    for (int i = 0; i < 31; ++i)
        EXPECT_FLOAT_EQ(SetValue(1, i), out[i]) << i;   // d/8, specular excluded: set 1
}

TEST(SpMeasure, ExpiryIsExactToTheSecondAndSticks)
{
    OperatorRobot robot;
    ConnectedDriver driver;
    // Expiry is tCalibTime + nCalibHours * 3600. Here that is 1700000000 + 28800 = 1700028800,
    // which still measures, while one second later fails.
    const int64_t calibrated = 1700000000;
    driver.Device().tCalibTime = calibrated;
    driver.Device().nCalibHours = 8;
    float out[31];
    ConnectedDriver::SetNow(calibrated + 8 * 3600);
    EXPECT_EQ(1, spMeasure(nullptr, out)) << "the expiry second still measures";
    EXPECT_EQ(0u, robot.WindowCount());
    ConnectedDriver::SetNow(calibrated + 8 * 3600 + 1);
    EXPECT_EQ(0, spMeasure(nullptr, out));
    // Once expired, the calibration stays expired even if the clock goes back to the calibration
    // second; only a new calibration clears it.
    ConnectedDriver::SetNow(calibrated);
    EXPECT_EQ(0, spMeasure(nullptr, out)) << "a clock set back does not revive the calibration";
    // The two boxes come from the two refused calls; the first successful call showed none.
    ASSERT_EQ(2u, robot.WindowCount());
    EXPECT_EQ("Error: 23023", robot.Window(1).caption);

    script.xmlReply = WhiteCalibrationOkReply();
    ASSERT_NE(0, spSilentWhiteCalibration());
    EXPECT_EQ(1, spMeasure(nullptr, out));
}

TEST(SpMeasure, ZeroHourIntervalExpiresAfterTheCalibrationSecond)
{
    OperatorRobot robot;
    ConnectedDriver driver;
    // With zero hours, only the calibration second itself is valid.
    driver.Device().nCalibHours = 0;
    script.xmlReply = WhiteCalibrationOkReply();
    ASSERT_NE(0, spSilentWhiteCalibration());
    float out[31];
    EXPECT_EQ(1, spMeasure(nullptr, out));
    ConnectedDriver::SetNow(ConnectedDriver::SetNowValue() + 1);
    EXPECT_EQ(0, spMeasure(nullptr, out));
}

TEST(SpMeasure, FailedMeasurementShowsBothBoxesAndRestoresTheHostWindow)
{
    OperatorRobot robot;
    ConnectedDriver driver;
    driver.Device().tCalibTime = 1700000000;
    // A failed measurement with a minimized host shows the library error and then error 23075. The
    // second box is owned by the host, and the host window is restored.
    script.binReply = ErrorReply(1303);
    HWND host = CreateWindowA("STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
    ShowWindow(host, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(host));
    float out[31];
    EXPECT_EQ(0, spMeasure(host, out));
    ASSERT_EQ(2u, robot.WindowCount());
    EXPECT_EQ("Error: [1303] - Measurement error", robot.Window(0).text);
    EXPECT_EQ("Error: 23075", robot.Window(1).caption);
    EXPECT_EQ("Flash unit failure", robot.Window(1).text);
    EXPECT_EQ(host, robot.Window(1).owner);
    EXPECT_FALSE(IsIconic(host));
    DestroyWindow(host);
}

TEST(SpGlossMeasure, Delivers148ValuesAndTheGloss)
{
    ConnectedDriver driver;
    driver.Device().tCalibTime = 1700000000;
    float spectrum[148], gloss[148];
    // Prefilling with -1 shows that the zero at gloss[1] was written by the call.
    std::fill(gloss, gloss + 148, -1.0f);
    ASSERT_EQ(1, spGlossMeasure(nullptr, spectrum, gloss));
    EXPECT_FLOAT_EQ(SetValue(0, 0), spectrum[0]);
    EXPECT_FLOAT_EQ(SetValue(0, 30), spectrum[30]);
    EXPECT_EQ(0.0f, spectrum[31]);
    EXPECT_FLOAT_EQ(50.0f, gloss[0]);
    EXPECT_EQ(0.0f, gloss[1]);
}

TEST(SpGlossMeasure, PortPlateChangeIsRefused)
{
    OperatorRobot robot;
    ConnectedDriver driver;
    driver.Device().tCalibTime = 1700000000;
    // A current port plate size of 0.5 makes the call refuse before any measurement is made.
    driver.Device().dPortPlateSizeInchesCurrent = 0.5;
    float spectrum[148], gloss[148];
    EXPECT_EQ(0, spGlossMeasure(nullptr, spectrum, gloss));
    ASSERT_EQ(1u, robot.WindowCount());
    EXPECT_EQ("The port plate currently in device is not valid.\nPlease re-calibrate.", robot.Window(0).text);
    EXPECT_EQ(0, script.measurements);
}

TEST(SpGlossMeasure, ExpiredCalibrationWarnsToCalibrateAnew)
{
    OperatorRobot robot;
    ConnectedDriver driver;
    float spectrum[148], gloss[148];
    // With no calibration time, spGlossMeasure warns with 23045 and an information icon instead of
    // the 23023 error that spMeasure gives, and it marks the calibration as needed.
    EXPECT_EQ(0, spGlossMeasure(nullptr, spectrum, gloss));
    ASSERT_EQ(1u, robot.WindowCount());
    EXPECT_EQ("Warning: 23045", robot.Window(0).caption);
    EXPECT_EQ(RobotIcon::Information, robot.Window(0).icon);
    EXPECT_TRUE(calibrationValidity.NeedsCalibration());
}
