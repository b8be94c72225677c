// Lifetime and description exports called by a host, with no instrument involved.
#include <gtest/gtest.h>
#include "driver_host.h"
#include "support/operator_robot.h"

#include <cstring>
#include <functional>

// No driver has been opened, yet spClose returns 1. The second call checks that closing again also
// returns 1.
TEST(Lifetime, CloseWithoutOpenDriverReturnsOne)
{
    DriverHost host;
    EXPECT_EQ(1, host.spClose());
    EXPECT_EQ(1, host.spClose());
}

TEST(Lifetime, SpecDescrIs31From400By10)
{
    // The description is fixed. Its 31 points start at 400 and step by 10, so they end at 400 + 30
    // × 10 = 700.
    DriverHost host;
    SpecDescr d{};
    host.spGetSpecDescr(&d);
    EXPECT_EQ(31, d.points);
    EXPECT_EQ(400, d.firstWavelength);
    EXPECT_EQ(10, d.interval);
}

TEST(Lifetime, InitialParameterRecord)
{
    DriverHost host;
    SpectroParams p;
    // The record is filled with 0xCC first. Any of the first 38 bytes that the export leaves
    // unwritten then differs from the table, and the memcmp fails.
    std::memset(&p, 0xCC, sizeof p);
    host.spGetSpectroParams(&p);
    const unsigned char expected[38] = {
        0x6C, 0xEE, '1', '2', '3', '4', '5', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0x71, 0x00, 0xE7, 'E', 'S', 'S', 100, 0, 1, 'R'};
    // Only the first 38 bytes (sizeof expected) are compared. Any part of SpectroParams beyond
    // them is not checked here.
    EXPECT_EQ(0, std::memcmp(expected, &p, sizeof expected));
}

TEST(Lifetime, TargetWindowAndLanguageAlwaysSucceed)
{
    DriverHost host;
    // The export returns 1 for a null window, for a real one, and for null again after a real one.
    EXPECT_EQ(1, host.spSetTheTargetWindow(nullptr));
    EXPECT_EQ(1, host.spSetTheTargetWindow(GetDesktopWindow()));
    EXPECT_EQ(1, host.spSetTheTargetWindow(nullptr));
    // spSetLanguage with a null argument also returns 1.
    EXPECT_EQ(1, host.spSetLanguage(nullptr));
}

TEST(Lifetime, SetSpectroParamsIgnoresAHostArgument)
{
    DriverHost host;
    // Hosts pass an argument that the export ignores; cdecl lets the caller clean it up.
    auto withArgument = host.Bind<void(__cdecl*)(int)>("spSetSpectroParams");
    withArgument(12345);
    // Reading the record back shows that the call with the extra argument returned normally. The
    // mode character must still be 'R'.
    SpectroParams p{};
    host.spGetSpectroParams(&p);
    EXPECT_EQ('R', p.modeChar);
}

namespace {
// Each line: "Www Mmm dd hh:mm:ss.mmm yyyy:  message" ended by CR LF.
void ExpectLogLine(const std::string& line, const std::string& message)
{
    std::string why;
    // Whatever LogMessageOf puts into why is printed beside the raw line when the message does not
    // match.
    EXPECT_EQ(message, LogMessageOf(line, &why)) << why << ": " << line;
}

} // namespace

TEST(ExportLog, PositiveLevelsLogEveryExportName)
{
    // "12abc" must log as "1" and "5" do. A positive number followed by other characters therefore
    // counts as a positive level.
    for (const char* level : {"1", "5", "12abc"}) {
        LogEnvironment env(level);
        DriverHost host;
        SpecDescr d;
        SpectroParams p;
        host.spClose();
        host.spSetTheTargetWindow(nullptr);
        host.spSetLanguage(nullptr);   // writes no line of its own
        host.spGetSpectroParams(&p);
        host.spGetSpecDescr(&d);
        std::vector<std::string> lines = LogLines(env.ReadLog());
        // Five logging calls give six lines. spGetSpecDescr's line is followed by lines for
        // UNI_ValidPoints and UNI_StartingPoint, in that order.
        const char* expected[] = {"spClose", "spSetTheTargetWindow", "spGetSpectroParams",
                                  "spGetSpecDescr", "UNI_ValidPoints", "UNI_StartingPoint"};
        // ASSERT ends this test on a wrong count, so the loop below never indexes past the end of
        // lines.
        ASSERT_EQ(6u, lines.size()) << "level " << level;
        for (size_t i = 0; i < 6; ++i)
            ExpectLogLine(lines[i], expected[i]);
    }
}

TEST(ExportLog, NoFileUnlessTheLevelIsPositive)
{
    // Zero, negative, non-numeric, empty and unset levels all keep logging off. No log file is
    // created at all.
    for (const char* level : {"0", "-3", "abc", "", static_cast<const char*>(nullptr)}) {
        LogEnvironment env(level);
        DriverHost host;
        host.spClose();
        SpecDescr d;
        host.spGetSpecDescr(&d);
        EXPECT_FALSE(env.LogExists()) << "level " << (level ? level : "(unset)");
    }
}

TEST(ExportLog, LevelIsReadAtEveryExportCall)
{
    LogEnvironment env(nullptr);
    DriverHost host;
    host.spClose();
    EXPECT_FALSE(env.LogExists());
    // The level changes after the host exists and after one call. Only the second spClose is
    // logged, so the driver reads the level per call and the log holds exactly one line.
    env.SetLevel("1");
    host.spClose();
    std::vector<std::string> lines = LogLines(env.ReadLog());
    ASSERT_EQ(1u, lines.size());
    ExpectLogLine(lines[0], "spClose");
}

// The calibration exports before spInitialize: there is nothing to calibrate, no dialog or
// box comes up, and the outputs say that no calibration is known.
TEST(Lifetime, CalibrationExportsBeforeInitialize)
{
    // The robot counts every dialog or message box that comes up. At the end its count must be 0.
    OperatorRobot robot;
    DriverHost host;
    // The -1 values show whether the getters write. Both spGetCalibrationInterval and
    // spGetCalibrationTimeLeft must leave 0 in their outputs.
    int32_t interval = -1, h = -1, m = -1, s = -1, hours = 5;
    // Only green[0] is 7, and the rest are 0. If green[0] is still 7 afterwards,
    // spGetGreenReflectance wrote nothing there, even though it returns 1.
    float green[148] = {7.0f};
    struct {
        const char* name;
        std::function<int32_t()> call;
        int32_t result;
    } cases[] = {
        {"spCalibration", [&] { return host.spCalibration(nullptr); }, 0},
        {"spSilentCalibration", [&] { return host.spSilentCalibration(nullptr); }, 0},
        {"spIsBlackCalibrationFirst", [&] { return host.spIsBlackCalibrationFirst(); }, 1},
        {"spIsBlackCalibrationNeeded", [&] { return host.spIsBlackCalibrationNeeded(); }, 1},
        {"spSilentBlackCalibration", [&] { return host.spSilentBlackCalibration(); }, 0},
        {"spSilentWhiteCalibration", [&] { return host.spSilentWhiteCalibration(); }, 0},
        {"spIsCalibrated", [&] { return host.spIsCalibrated(); }, 0},
        {"spSetCalibrationInterval", [&] { return host.spSetCalibrationInterval(&hours); }, 1},
        {"spSetCalibrationIntervalInFile", [&] { return host.spSetCalibrationIntervalInFile(&hours); }, 1},
        {"spGetCalibrationInterval", [&] { return host.spGetCalibrationInterval(&interval); }, 1},
        {"spGetCalibrationTimeLeft", [&] { return host.spGetCalibrationTimeLeft(&h, &m, &s); }, 0},
        {"spGetGreenReflectance", [&] { return host.spGetGreenReflectance(0, green); }, 1},
        {"spGreenTile", [&] { return host.spGreenTile(nullptr); }, 0},
        {"spGreenTileSilent", [&] { return host.spGreenTileSilent(nullptr); }, 0},
    };
    // Each row's name is streamed, so a failing export is named in the output.
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.call()) << c.name;
    // These two calls return nothing to check. The robot's count of 0 at the end is what covers
    // them.
    host.spSetGreenOption(1);
    host.spGreenTileFail(1);

    EXPECT_EQ(0, interval) << "no interval known";
    EXPECT_EQ(0, h);
    EXPECT_EQ(0, m);
    EXPECT_EQ(0, s);
    EXPECT_EQ(7.0f, green[0]) << "no green tile data delivered";
    EXPECT_EQ(0u, robot.WindowCount()) << "no dialog, no box";
}
