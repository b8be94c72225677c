// Measuring and calibrating against the simulated instrument, as a host does it.
#include "instrument_fixture.h"

#include <algorithm>
#include <cmath>

namespace {
// The sum is kept in double. Callers pass 31; an n of 0 would give 0.0 / 0, which is NaN.
double Mean(const float* v, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += v[i];
    return sum / n;
}
} // namespace

using MeasurementFlow = InstrumentTest;

TEST_F(MeasurementFlow, CalibrateThenMeasureTheWhiteTile)
{
    StartEmulator("--tile white --catalog 6834");
    ASSERT_EQ(1, Open());
    DriverHost& sp = *host_;
    float spectrum[31];
    // Before any calibration, spMeasure returns 0 and shows exactly one box, error 23023.
    EXPECT_EQ(0, sp.spMeasure(nullptr, spectrum));
    ASSERT_EQ(1u, robot_.WindowCount());
    EXPECT_EQ("Error: 23023", robot_.Window(0).caption);
    EXPECT_EQ("Instrument needs to be calibrated first.", robot_.Window(0).text);

    // Control() switches the emulator's tile. The black step reads the black tile and the white
    // step the white one, and this order leaves spIsCalibrated at 1.
    ASSERT_TRUE(Control().Ok("tile black"));
    EXPECT_EQ(1, sp.spSilentBlackCalibration());
    ASSERT_TRUE(Control().Ok("tile white"));
    EXPECT_NE(0, sp.spSilentWhiteCalibration());
    EXPECT_EQ(1, sp.spIsCalibrated());
    ASSERT_EQ(1, sp.spMeasure(nullptr, spectrum));
    // A white tile averages 0.90 ± 0.05, with every point between 0.5 and 1.0.
    EXPECT_NEAR(0.90, Mean(spectrum, 31), 0.05);
    for (float v : spectrum)
        EXPECT_TRUE(v > 0.5f && v < 1.0f) << v;
    // Still one window: the calibrations and the successful measurement opened no box.
    EXPECT_EQ(1u, robot_.WindowCount());
}

TEST_F(MeasurementFlow, DataSetFollowsTheGeometry)
{
    // The white tile's specular component adds about 1.2 %: a 45/0 instrument reads set 0
    // (included), a d/8 instrument with specular excluded reads set 1.
    double means[2];
    // Catalog 1234 is the 45/0 identity and 6834 the d/8 one. Both runs use seed 7 and the white
    // tile, so only the catalog differs between them.
    const char* catalogs[2] = {"1234", "6834"};
    for (int i = 0; i < 2; ++i) {
        StartEmulator(std::string("--tile white --seed 7 --catalog ") + catalogs[i]);
        ASSERT_EQ(1, Open());
        DriverHost& sp = *host_;
        ASSERT_NE(0, sp.spSilentWhiteCalibration());
        float spectrum[31];
        ASSERT_EQ(1, sp.spMeasure(nullptr, spectrum));
        means[i] = Mean(spectrum, 31);
        // The driver is closed and the simulator stopped before the next StartEmulator starts
        // another identity.
        Close();
        simulator_.Stop();
    }
    // For example, means of 0.910 and 0.898 differ by 0.012, within the 0.004 tolerance.
    EXPECT_NEAR(0.012, means[0] - means[1], 0.004) << means[0] << " vs " << means[1];
}

TEST_F(MeasurementFlow, MeasurementErrorReplyShowsBothMessages)
{
    StartEmulator("--tile white");
    ASSERT_EQ(1, Open());
    DriverHost& sp = *host_;
    ASSERT_NE(0, sp.spSilentWhiteCalibration());
    // The fault applies to the next measurement. It replies with error 1303.
    ASSERT_TRUE(Control().Ok("fault error 1303 measure"));
    float spectrum[31] = {0};
    EXPECT_EQ(0, sp.spMeasure(nullptr, spectrum));
    // Two boxes come up: the instrument's message with its code, as information under the caption
    // Corvane, then the driver's own error 23075.
    ASSERT_EQ(2u, robot_.WindowCount());
    EXPECT_EQ("Corvane", robot_.Window(0).caption);
    EXPECT_EQ("Error: [1303] - Measurement error", robot_.Window(0).text);
    EXPECT_EQ(RobotIcon::Information, robot_.Window(0).icon);
    EXPECT_EQ("Error: 23075", robot_.Window(1).caption);
    EXPECT_EQ("Flash unit failure", robot_.Window(1).text);
    // An error reply does not end the link, so the next measurement succeeds.
    EXPECT_EQ(1, sp.spMeasure(nullptr, spectrum)) << "the link stays usable";
}

TEST_F(MeasurementFlow, LostLinkDisconnectsUntilReopened)
{
    StartEmulator("--tile white");
    ASSERT_EQ(1, Open());
    DriverHost& sp = *host_;
    ASSERT_NE(0, sp.spSilentWhiteCalibration());
    ASSERT_TRUE(Control().Ok("fault lostlink stay"));   // the instrument does not come back
    float spectrum[31];
    EXPECT_EQ(0, sp.spMeasure(nullptr, spectrum));
    ASSERT_EQ(2u, robot_.WindowCount());
    EXPECT_EQ("Error: [606] - Message could not be sent - Destination component is unknown.", robot_.Window(0).text);
    // Once disconnected, the driver tries no exchange and adds two boxes, 609 then 23075, for four
    // in all.
    EXPECT_EQ(0, sp.spMeasure(nullptr, spectrum));
    ASSERT_EQ(4u, robot_.WindowCount()) << "no exchange is tried: the driver says why and that it failed";
    EXPECT_EQ("Error: [609] - Device %s has been disconnected", robot_.Window(2).text);
    EXPECT_EQ("Error: 23075", robot_.Window(3).caption);

    // Only closing, reattaching the emulator and opening again restores the link. The reference is
    // taken anew from host_ after Open.
    Close();
    ASSERT_TRUE(Control().Ok("attach"));
    ASSERT_EQ(1, Open());
    DriverHost& again = *host_;
    ASSERT_NE(0, again.spSilentWhiteCalibration());
    EXPECT_EQ(1, again.spMeasure(nullptr, spectrum));
}

TEST_F(MeasurementFlow, WhiteCalibrationNotOkOverUsb)
{
    StartUsbDevice("--tile white --calibration fail");
    ASSERT_EQ(1, Open());
    DriverHost& sp = *host_;
    // Over USB, a failing white step returns 0, shows one box and leaves the driver uncalibrated.
    EXPECT_EQ(0, sp.spSilentWhiteCalibration());
    ASSERT_EQ(1u, robot_.WindowCount());
    EXPECT_EQ("Error: White calibration failed.", robot_.Window(0).text);
    EXPECT_EQ(0, sp.spIsCalibrated());
    std::string own = CalibrationFolder() + "\\Corvane32_CV100234.CAL";
    // The default of -1 tells a missing key apart from the 0 written for the failed calibration.
    EXPECT_EQ(0, GetPrivateProfileIntA("CONFIG", "CalibTime_EXC", -1, own.c_str()));
}

TEST_F(MeasurementFlow, WhiteCalibrationNotOkOverTheEmulatorCountsAsDone)
{
    StartEmulator("--tile white --calibration fail");
    ASSERT_EQ(1, Open());
    DriverHost& sp = *host_;
    // Over the emulator, the same failure reports success, shows no box and stores a positive
    // calibration time.
    EXPECT_NE(0, sp.spSilentWhiteCalibration());
    EXPECT_EQ(0u, robot_.WindowCount());
    std::string own = CalibrationFolder() + "\\Corvane32_CV100234.CAL";
    EXPECT_LT(0, GetPrivateProfileIntA("CONFIG", "CalibTime_EXC", 0, own.c_str()));
}

TEST_F(MeasurementFlow, GlossMeasureDeliversSpectrumAndGloss)
{
    StartEmulator("--tile green --catalog 1234");
    ASSERT_EQ(1, Open());
    DriverHost& sp = *host_;
    ASSERT_NE(0, sp.spSilentWhiteCalibration());
    float spectrum[148], gloss[148];
    // Only spectrum is filled with -1. A 0 at index 31 therefore shows that the export writes past
    // the 31 points.
    std::fill(spectrum, spectrum + 148, -1.0f);
    ASSERT_EQ(1, sp.spGlossMeasure(nullptr, spectrum, gloss));
    EXPECT_GT(gloss[0], 1.0f);
    EXPECT_EQ(0.0f, gloss[1]);
    // Index 15 is 400 + 15 × 10 = 550 nm. Index 0 is 400 nm and index 30 is 700 nm.
    EXPECT_GT(spectrum[15], spectrum[0]) << "a green tile reflects most around 550 nm";
    EXPECT_GT(spectrum[15], spectrum[30]);
    EXPECT_EQ(0.0f, spectrum[31]);
}

TEST_F(MeasurementFlow, RepeatedMeasurementsAgree)
{
    StartEmulator("--tile blue");
    ASSERT_EQ(1, Open());
    DriverHost& sp = *host_;
    ASSERT_NE(0, sp.spSilentWhiteCalibration());
    float first[31], second[31];
    ASSERT_EQ(1, sp.spMeasure(nullptr, first));
    ASSERT_EQ(1, sp.spMeasure(nullptr, second));
    // Two measurements in a row on the blue tile must agree to 0.001 at every point.
    for (int i = 0; i < 31; ++i)
        EXPECT_NEAR(first[i], second[i], 0.001) << i;
}
