// The texts the driver hands the host stay inside the buffer sizes the host interface
// promises, however long the instrument's values are: the bytes after each buffer are a
// canary that must come back untouched.
#include "instrument_fixture.h"

#include <cstring>
#include <string>

namespace {

constexpr unsigned char kCanaryByte = 0xCD;

template <size_t N>
struct Guarded {
    char text[N];
    unsigned char canary[64];

    // Fills the text and the canary alike with the canary byte, so a text the driver leaves
    // unterminated does not look like an empty string.
    Guarded() { std::memset(this, kCanaryByte, sizeof *this); }
    bool CanaryIntact() const
    {
        for (unsigned char c : canary)
            if (c != kCanaryByte)
                return false;
        return true;
    }
    // strnlen stops at N, so an unterminated text yields N characters instead of running on into
    // the canary.
    std::string Text() const { return std::string(text, strnlen(text, N)); }
};

const std::string kLongSerial = "SERIAL-" + std::string(60, '9');
const std::string kLongFirmware = "FW." + std::string(60, '7');

} // namespace

using HostBuffers = InstrumentTest;

TEST_F(HostBuffers, LongIdentityValuesAreCutToTheHostsBuffers)
{
    StartEmulator("--serial " + kLongSerial + " --firmware " + kLongFirmware + " --catalog 6834");
    host_ = std::make_unique<DriverHost>(true);
    Guarded<128> port;
    // Starts empty; after spInitialize it holds TCPIP0, as checked below.
    std::strcpy(port.text, "");
    Guarded<26> serial;
    Guarded<25> name;
    Guarded<8> firmware;
    SpectroParams params{};
    SpecDescr descr{};
    ASSERT_EQ(1, host_->spInitialize(port.text, serial.text, name.text, firmware.text, &params, &descr));
    EXPECT_TRUE(port.CanaryIntact());
    EXPECT_TRUE(serial.CanaryIntact()) << "a serial of " << kLongSerial.size() << " characters";
    EXPECT_TRUE(name.CanaryIntact());
    EXPECT_TRUE(firmware.CanaryIntact());
    // A 26-byte buffer keeps 25 of the serial's 67 characters plus the terminator.
    EXPECT_EQ(kLongSerial.substr(0, 25), serial.Text());
    EXPECT_EQ("TCPIP0", port.Text());

    // Each getter is handed a buffer of the size spInitialize used for the same value; geometry
    // gets 23 bytes.
    Guarded<26> serialAgain;
    host_->spGetSerialNumber(serialAgain.text);
    EXPECT_TRUE(serialAgain.CanaryIntact());
    Guarded<25> model;
    host_->spGetModel(model.text);
    EXPECT_TRUE(model.CanaryIntact());
    Guarded<8> shortFirmware;
    host_->spGetFirmwareVersion(shortFirmware.text);
    EXPECT_TRUE(shortFirmware.CanaryIntact());
    // Eight bytes leave room for seven characters and a terminator; the expected text has no FW.
    // prefix.
    EXPECT_EQ("7777777", shortFirmware.Text());
    Guarded<25> maker;
    host_->spGetManufacture(maker.text);
    EXPECT_TRUE(maker.CanaryIntact());
    Guarded<23> geometry;
    host_->spGetGeometry(geometry.text);
    EXPECT_TRUE(geometry.CanaryIntact());
    EXPECT_EQ("d/8", geometry.Text());
}
