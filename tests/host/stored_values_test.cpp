// A damaged or hand-edited settings file: values out of their ranges read as their defaults,
// are logged, and never reach the host.
#include "instrument_fixture.h"

#include <cmath>

using StoredValues = InstrumentTest;

// The settings file is written before Open, so the driver's first read of its stored values meets
// these damaged values; the checks then cover what the host sees, the log, and the file
// afterwards.
TEST_F(StoredValues, OutOfRangeValuesReadAsTheirDefaults)
{
    // The log is read back at the end to find one report for each damaged key.
    LogEnvironment log("1");
    StartEmulator("--tile white --catalog 6834 --serial S-BAD");
    CreateDirectoryA(CalibrationFolder().c_str(), nullptr);
    std::string own = CalibrationFolder() + "\\Corvane32_S-BAD.CAL";
    // CalibTime_EXC=-1 is reported as 4294967295, its value as an unsigned 32-bit number.
    // GreenData holds three non-finite values: nan, inf, and -1e999, which overflows to minus
    // infinity. The other two, 1.5 and 2.5, are in range and must survive.
    WriteWholeFile(own, "[CONFIG]\r\nCalibTime_EXC=-1\r\nCalibHours=2000000000\r\n"
                        "GreenData=nan,inf,1.5,-1e999,2.5\r\n");
    ASSERT_EQ(1, Open());

    int32_t hours = -1;
    host_->spGetCalibrationInterval(&hours);
    // CalibHours of 2000000000 is out of range, so it reads as the default of 8.
    EXPECT_EQ(8, hours);
    int32_t h = -1, m = -1, s = -1;
    // A calibration time read as never calibrated leaves no time left: the call returns 0 and sets
    // all three parts to 0.
    EXPECT_EQ(0, host_->spGetCalibrationTimeLeft(&h, &m, &s));
    EXPECT_EQ(0, h);
    EXPECT_EQ(0, m);
    EXPECT_EQ(0, s);
    EXPECT_EQ(0, host_->spIsCalibrated());

    // The file gives only five of the 148 values, yet every one must come back finite.
    float green[148];
    ASSERT_EQ(0, host_->spGetGreenReflectance(0, green));
    for (int i = 0; i < 148; ++i)
        EXPECT_TRUE(std::isfinite(green[i])) << i;
    EXPECT_FLOAT_EQ(0.0f, green[0]);
    EXPECT_FLOAT_EQ(0.0f, green[1]);
    EXPECT_FLOAT_EQ(1.5f, green[2]);
    EXPECT_FLOAT_EQ(0.0f, green[3]);
    EXPECT_FLOAT_EQ(2.5f, green[4]);

    std::string text = log.ReadLog();
    EXPECT_NE(std::string::npos, text.find("CalibHours 2000000000 out of range; read as 8")) << text;
    EXPECT_NE(std::string::npos, text.find("CalibTime_EXC 4294967295 out of range; read as never calibrated"));
    EXPECT_NE(std::string::npos, text.find("GreenData: 3 values out of range; read as 0.000"));
    // Reading the damage also rewrites the file with the values it was read as.
    EXPECT_EQ(8, GetPrivateProfileIntA("CONFIG", "CalibHours", -1, own.c_str())) << "written back sound";
    EXPECT_EQ(0, GetPrivateProfileIntA("CONFIG", "CalibTime_EXC", -1, own.c_str()));
}
