// spInitialize against the simulated instrument: emulator and USB links, identity,
// settings files, failures, detach and re-attach, a vanished simulator.
#include "instrument_fixture.h"

#include <cstring>

namespace {
// Zeroes a 64-byte buffer before the getter writes into it, so the returned string ends at the
// first terminator even when the getter writes fewer bytes. Every text getter here has
// spGetModel's function type.
std::string Text(CORVANE_FN_spGetModel textGetter)
{
    char out[64];
    std::memset(out, 0, sizeof out);
    textGetter(out);
    return out;
}

// Compared byte for byte with the first three bytes of init_.params.reserved after an emulator
// connection.
const unsigned char kReserved[3] = {0x71, 0x00, 0xE7};
} // namespace

using Connection = InstrumentTest;

TEST_F(Connection, EmulatorLinkWithIdentity)
{
    StartEmulator("--tile white --catalog 6834 --serial CV100234 --firmware 1.02.0345");
    // A serial port is written first, so the TCPIP0 check below passes only if spInitialize
    // overwrote the field.
    std::strcpy(init_.port, "COM7");   // replaced by the emulator's address
    ASSERT_EQ(1, Open());
    EXPECT_EQ(0u, robot_.WindowCount());
    EXPECT_STREQ("TCPIP0", init_.port);
    EXPECT_STREQ("CV100234", init_.serial);
    EXPECT_STREQ("Corvane", init_.name);
    EXPECT_EQ(-9008, init_.params.geometryCode);
    EXPECT_EQ(0, std::memcmp(kReserved, init_.params.reserved, 3));
    EXPECT_EQ('R', init_.params.modeChar);
    EXPECT_EQ(31, init_.descr.points);
    EXPECT_EQ(400, init_.descr.firstWavelength);

    EXPECT_EQ("KVX-Velmont", Text(host_->spGetManufacture));
    EXPECT_EQ("Corvane", Text(host_->spGetModel));
    EXPECT_EQ("CV100234", Text(host_->spGetSerialNumber));
    // The emulator was started with firmware 1.02.0345, and the getter is expected to give
    // 02.0345. The USB test's 3.1 comes back whole.
    EXPECT_EQ("02.0345", Text(host_->spGetFirmwareVersion));
    EXPECT_EQ("d/8", Text(host_->spGetGeometry));
    EXPECT_EQ('R', host_->spGetMeasurementMode());
    SpectroParams p{};
    host_->spGetSpectroParams(&p);
    EXPECT_STREQ("CV100234", p.serialNumber);
}

TEST_F(Connection, UsbLinkOfA45Instrument)
{
    StartUsbDevice("--tile white --catalog 1234 --serial U-77 --firmware 3.1");
    ASSERT_EQ(1, Open());
    EXPECT_STREQ("USB0", init_.port);
    EXPECT_STREQ("U-77", init_.serial);
    EXPECT_EQ(-4500, init_.params.geometryCode);
    EXPECT_EQ("45/0", Text(host_->spGetGeometry));
    EXPECT_EQ("3.1", Text(host_->spGetFirmwareVersion));
}

TEST_F(Connection, SettingsFilesSharedThenPerInstrument)
{
    StartEmulator("--catalog 7070 --serial S-1");
    ASSERT_EQ(1, Open());
    // Both files are read after Open. A missing file reads as an empty string, and the shared file
    // must stay that way.
    std::string shared = ReadFileText(CalibrationFolder() + "\\Corvane32.CAL");
    std::string own = ReadFileText(CalibrationFolder() + "\\Corvane32_S-1.CAL");
    EXPECT_TRUE(shared.empty()) << "the shared file is only read";
    ASSERT_FALSE(own.empty());
    const char* keys[] = {"[CONFIG]", "ApertureSize=2", "UVMode=1", "CalibTime_EXC=0", "CalibHours=8",
                          "MeasMode=0", "Specular=0", "GreenRun=0", "PortPlateSizeInchesAtCalibrate=0.0000",
                          "PortPlateSizeInchesCurrent=0.0000", "UVModeAtCalibrate=1", "LoadWhiteTileTime=0",
                          "UserEnteredAbsWhiteValue=0", "CarouselMoveMS=0", "AbsWhiteSE=0.000,0.000",
                          "AbsWhiteSI=0.000", "GreenData=0.000"};
    size_t at = 0;
    // Each key is searched from the position where the previous one was found, so the loop checks
    // their order as well as their presence. For example, UVModeAtCalibrate=1 must lie after
    // CalibTime_EXC=0.
    for (const char* key : keys) {
        size_t found = own.find(key, at);
        ASSERT_NE(std::string::npos, found) << key << " in order in\n" << own;
        at = found;
    }
}

TEST_F(Connection, PerInstrumentFileIsSeededFromTheSharedOne)
{
    StartEmulator("--catalog 1234 --serial S-2");
    CreateDirectoryA(CalibrationFolder().c_str(), nullptr);
    std::string shared = CalibrationFolder() + "\\Corvane32.CAL";
    WritePrivateProfileStringA("CONFIG", "ApertureSize", "1", shared.c_str());
    WritePrivateProfileStringA("CONFIG", "CalibHours", "12", shared.c_str());
    // The shared file holds ApertureSize=1 and CalibHours=12. The checks below expect the new
    // per-instrument file to take the aperture but keep CalibHours at 8, and the default of -1
    // tells a missing key from a stored 0.
    ASSERT_EQ(1, Open());
    std::string own = CalibrationFolder() + "\\Corvane32_S-2.CAL";
    EXPECT_EQ(1, GetPrivateProfileIntA("CONFIG", "ApertureSize", -1, own.c_str()));
    EXPECT_EQ(8, GetPrivateProfileIntA("CONFIG", "CalibHours", -1, own.c_str()))
        << "the interval is the instrument's own";
    EXPECT_EQ(0, GetPrivateProfileIntA("CONFIG", "CalibTime", -1, own.c_str()));
}

TEST_F(Connection, NoInstrumentAnywhere)
{
    // No emulator or USB device is started, and the failure box names port USB0.
    EXPECT_EQ(0, Open());
    ASSERT_EQ(1u, robot_.WindowCount());
    EXPECT_EQ("Unable to connect to Corvane on 'USB0'.", robot_.Window(0).text);
    EXPECT_EQ("Corvane", robot_.Window(0).caption);
    EXPECT_EQ(RobotIcon::Exclamation, robot_.Window(0).icon);
    // A second spInitialize after the failure is expected to return -1 rather than 0.
    EXPECT_EQ(-1, CallInitialize(*host_, init_));
}

TEST_F(Connection, LibraryRefusingToInitialise)
{
    // A wrong library password makes the library's initialisation fail with code 601.
    env_.Set("KVX_PASSWORD", "not the password");
    StartEmulator();
    EXPECT_EQ(0, Open());
    ASSERT_EQ(1u, robot_.WindowCount());
    // A find result of 0 means the box text starts with the message, not merely contains it.
    EXPECT_EQ(0u, robot_.Window(0).text.find("Initialization of KVXCommunication failed: 601"))
        << robot_.Window(0).text;
}

TEST_F(Connection, DetachAndReattachWhileOpen)
{
    LogEnvironment log("1");
    StartEmulator("--tile white");
    ASSERT_EQ(1, Open());
    // The simulator detaches and re-attaches the instrument under an open session. The wait below
    // asks for two geometry lines: one from Open and one from the re-attach.
    ASSERT_TRUE(Control().Ok("reattach"));
    // The event thread hears the detach and the attach that follows; the next status check
    // (inside the aperture getter) resets the link and finds the instrument again.
    ASSERT_TRUE(log.WaitForText("Geometry: d/8", 2)) << "the re-attach was not confirmed";
    EXPECT_EQ('M', host_->spGetSpot());
    EXPECT_EQ(1, host_->spSilentBlackCalibration()) << "measures after the re-attach";
    EXPECT_EQ(0u, robot_.WindowCount());
    std::string text = log.ReadLog();
    EXPECT_NE(std::string::npos, text.find("Instrument 'TCPIP0' is detached.")) << text;
    EXPECT_NE(std::string::npos, text.find("ResetTCP")) << text;
}

TEST_F(Connection, AnEarlierSessionsAttachDoesNotConnectTheNextOne)
{
    StartEmulator();
    ASSERT_EQ(1, Open());
    ASSERT_EQ(1, host_->spClose());   // the host keeps the driver loaded between sessions
    // The detach comes after spClose, so the next spInitialize must look for the instrument afresh
    // instead of reusing the attach seen in the earlier session.
    ASSERT_TRUE(Control().Ok("detach"));
    EXPECT_EQ(0, CallInitialize(*host_, init_)) << "no instrument is attached now";
    ASSERT_EQ(1u, robot_.WindowCount());
    EXPECT_EQ("Unable to connect to Corvane on 'TCPIP0'.", robot_.Window(0).text);
}

TEST_F(Connection, SimulatorKilledWhileOpenDoesNotHangTheHost)
{
    StartEmulator();
    ASSERT_EQ(1, Open());
    // Killing the simulator removes the far end of the link. The calibration must then fail with 0
    // instead of blocking, and closing must still return 1.
    simulator_.Kill();
    EXPECT_EQ(0, host_->spSilentBlackCalibration());
    EXPECT_EQ(1, host_->spClose());
    host_.reset();
}
