// HandleEvents on a driver object whose communication library is a scripted fake.
#include <gtest/gtest.h>

#include "instrument/comm_library.h"
#include "instrument/corvane.h"
#include "instrument/instrument_state.h"
#include "module/module_records.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
// One global record of a scripted communication library, reset in SetUp. It sets what the fake
// entries return and keeps what the driver sent them.
struct FakeLibrary {
    int initConnectionResult = 0;
    std::string reply;
    std::vector<int> results;   // the exchange's results in turn; 0 once they run out
    int exchanges = 0;
    std::string lastCommand;
    int lastCommandLength = 0;
    std::string lastPort;
    const Corvane* watched = nullptr;   // asked during each exchange whether its instrument is gone
    std::vector<bool> goneDuringExchange;
} fake;

// Keeps the port the driver opened and returns the scripted result. A nonzero result such as 612
// makes HandleEvents stop before any exchange.
int __stdcall FakeInitConnection(const char* port)
{
    fake.lastPort = port;
    return fake.initConnectionResult;
}

// Each call first notes whether the watched driver object thinks its instrument gone, then keeps
// the command and picks this exchange's result. The reply is copied without a terminator, so
// terminating it is left to the driver.
int __stdcall FakeSendReceive(const char* port, const char* command, int length, char* reply,
                              int replySize, int* replyLength)
{
    if (fake.watched)
        fake.goneDuringExchange.push_back(fake.watched->InstrumentKnownGone());
    fake.lastCommand.assign(command, length);
    fake.lastCommandLength = length;
    // With results {613, 612}, exchange 0 gives 613, exchange 1 gives 612 and exchange 2 finds the
    // list used up and succeeds with 0.
    int result = fake.exchanges < static_cast<int>(fake.results.size()) ? fake.results[fake.exchanges] : 0;
    ++fake.exchanges;
    if (result != 0) {
        *replyLength = 0;
        return result;   // a failed exchange: the library leaves the buffer empty
    }
    // The copy is cut to replySize, so a reply longer than the driver's buffer fills it exactly.
    int n = static_cast<int>(fake.reply.size()) < replySize ? static_cast<int>(fake.reply.size()) : replySize;
    std::memcpy(reply, fake.reply.data(), n);
    *replyLength = n;
    return 0;
}

// With a null catalog the CatalogNumber element is left out, which the attach test below turns
// into the 45/0 geometry code -4500.
std::string IdentityReply(const char* catalog)
{
    std::string xml =
        "<?xml version=\"1.0\"?><Reply>"
        "<String Name=\"SerialNumber\" Value=\"CV-100234\" />"
        "<String Name=\"FirmwareVersion\" Value=\"1.02.0345\" />"
        "<String Name=\"MechOpticVersion\" Value=\"3\" />"
        "<String Name=\"FamilyType\" Value=\"Corvane\" />"
        "<String Name=\"SubFamilyType\" Value=\"CV45\" />";
    if (catalog)
        xml += std::string("<String Name=\"CatalogNumber\" Value=\"") + catalog + "\" />";
    return xml + "</Reply>";
}

class EventHandling : public ::testing::Test {
protected:
    // Every test starts unattached, with no port name and geometry code 0, and with the driver's
    // library entries pointing at the fakes. TearDown puts back an empty CommLibrary so no later
    // test reaches the fake.
    void SetUp() override
    {
        fake = FakeLibrary();
        Comm = CommLibrary();
        Comm.initConnection = FakeInitConnection;
        Comm.SendReceive = FakeSendReceive;
        bAttached = 0;
        bDetached = 0;
        szPortName[0] = '\0';
        SetGeometryCode(0);
    }
    void TearDown() override { Comm = CommLibrary(); }
    Corvane device{Corvane::DefaultsOnly{}};
};
} // namespace

TEST_F(EventHandling, AttachReadsTheIdentityAndSetsTheFlagsLast)
{
    fake.reply = IdentityReply("7070");
    device.HandleEvents(1, "USB0", 0, nullptr, 0);
    EXPECT_EQ("USB0", fake.lastPort);
    // 96 is the exact text checked below: 39 characters of declaration and space, 11 tabs and 46
    // characters of command, with no terminator counted.
    EXPECT_EQ(96, fake.lastCommandLength);
    EXPECT_EQ(std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?> ") + std::string(11, '\t') +
                  "   <Command Id=\"4\" Name=\"GetInstrumentInfo\" />",
              fake.lastCommand);
    EXPECT_STREQ("CV-100234", device.szDeviceSerialNumber);
    EXPECT_STREQ("1.02.0345", device.szDeviceFirmwareVersion);
    EXPECT_STREQ("3", device.szMechOpticVersion);
    EXPECT_STREQ("Corvane", device.szFamilyType);
    EXPECT_STREQ("CV45", device.szSubFamilyType);
    EXPECT_STREQ("7070", device.szCatalogNumber);
    EXPECT_STREQ("USB0", szPortName);
    // Catalog number 7070 gives the d/8 code -9008 in both the current and the default parameters.
    EXPECT_EQ(-9008, SpectroParamsCurrent.geometryCode);
    EXPECT_EQ(-9008, SpectroParamsDefault.geometryCode);
    EXPECT_EQ(1, bAttached.load());
    EXPECT_TRUE(device.bDeviceConnected);
}

TEST_F(EventHandling, AttachWithoutCatalogNumberIs45)
{
    fake.reply = IdentityReply(nullptr);
    device.HandleEvents(1, "TCPIP0", 0, nullptr, 0);
    EXPECT_STREQ("", device.szCatalogNumber);
    EXPECT_EQ(-4500, SpectroParamsCurrent.geometryCode);
    EXPECT_STREQ("TCPIP0", szPortName);
}

// With the connection refused, no identity command is sent and neither the port name nor any flag
// is taken.
TEST_F(EventHandling, FailedInitConnectionChangesNothing)
{
    fake.initConnectionResult = 612;
    fake.reply = IdentityReply("7070");
    device.HandleEvents(1, "USB0", 0, nullptr, 0);
    EXPECT_EQ(0, bAttached.load());
    EXPECT_FALSE(device.bDeviceConnected);
    EXPECT_TRUE(fake.lastCommand.empty());
    EXPECT_STREQ("", szPortName);
}

// A value of 400 characters is kept as its first 127.
TEST_F(EventHandling, OverlongIdentityValuesAreCut)
{
    fake.reply = "<String Name=\"SerialNumber\" Value=\"" + std::string(400, '7') + "\" />";
    device.HandleEvents(1, "USB0", 0, nullptr, 0);
    EXPECT_EQ(std::string(127, '7'), device.szDeviceSerialNumber);
}

// The stored reply's length is one less than its array's size, so even a reply that fills the
// whole buffer ends in a terminator inside it.
TEST_F(EventHandling, OverlongReplyStaysTerminated)
{
    fake.reply = std::string(20000, 'x');
    device.HandleEvents(1, "USB0", 0, nullptr, 0);
    EXPECT_EQ(sizeof device.szGetInstrumentInfoXML - 1, std::strlen(device.szGetInstrumentInfoXML));
}

// A detach ends the attach until the next one is confirmed, so that the status checks know
// the instrument is gone; the connection itself stays for the re-attach to take up.
TEST_F(EventHandling, ADetachEndsTheAttachUntilTheNextIsConfirmed)
{
    // The first attach is confirmed so that the detach has an attach to end.
    fake.reply = IdentityReply("7070");
    device.HandleEvents(1, "USB0", 0, nullptr, 0);
    ASSERT_EQ(1, bAttached.load());
    device.HandleEvents(2, "USB0", 0, nullptr, 0);
    EXPECT_EQ(1, bDetached.load());
    EXPECT_EQ(0, bAttached.load());
    EXPECT_TRUE(device.bDeviceConnected);
    EXPECT_TRUE(device.InstrumentKnownGone());
    device.HandleEvents(1, "USB0", 0, nullptr, 0);
    EXPECT_EQ(1, bAttached.load());
    EXPECT_FALSE(device.InstrumentKnownGone());
}

// While the event thread asks a returning instrument for its identity, the instrument is not
// known to be gone, so that a status check at that moment waits for the attach instead of
// refusing; an attach whose identity never comes leaves it gone again.
TEST_F(EventHandling, AnAttachBeingConfirmedIsNotGone)
{
    fake.reply = IdentityReply("7070");
    device.HandleEvents(1, "USB0", 0, nullptr, 0);
    device.HandleEvents(2, "USB0", 0, nullptr, 0);
    ASSERT_TRUE(device.InstrumentKnownGone());
    fake.watched = &device;
    device.HandleEvents(1, "USB0", 0, nullptr, 0);
    EXPECT_EQ(std::vector<bool>{false}, fake.goneDuringExchange);
    EXPECT_FALSE(device.InstrumentKnownGone());

    device.HandleEvents(2, "USB0", 0, nullptr, 0);
    fake.goneDuringExchange.clear();
    // Five failures are scripted but only three exchanges are seen, so the attach gives up before
    // the list runs out. The instrument is not gone during any of them and is gone again
    // afterwards.
    fake.results = {1303, 1303, 1303, 1303, 1303};
    fake.exchanges = 0;
    device.HandleEvents(1, "USB0", 0, nullptr, 0);
    EXPECT_EQ(std::vector<bool>(3, false), fake.goneDuringExchange);
    EXPECT_EQ(0, bAttached.load());
    EXPECT_TRUE(device.InstrumentKnownGone()) << "an attach that was not confirmed";
    fake.watched = nullptr;
}

// Kind 4 with event codes, kind 3 and kind 0 with an empty port all leave both attach and detach
// flags as they were.
TEST_F(EventHandling, InstrumentEventsAndUnknownKindsChangeNoState)
{
    unsigned char data[8] = {0};
    device.HandleEvents(4, "USB0", 0x800001A5u, data, 8);
    device.HandleEvents(4, "USB0", 0x8000019Cu, data, 8);
    device.HandleEvents(3, "USB0", 0, nullptr, 0);
    device.HandleEvents(0, "", 0, nullptr, 0);
    EXPECT_EQ(0, bAttached.load());
    EXPECT_EQ(0, bDetached.load());
}

TEST_F(EventHandling, AnIdentityExchangeThatFailsIsAskedAgain)
{
    fake.reply = IdentityReply("7070");
    // Two failed exchanges and a third that succeeds give three exchanges in all, and the third's
    // identity is taken.
    fake.results = {613, 612};   // late, then broken; the third answer is whole
    device.HandleEvents(1, "TCPIP0", 0, nullptr, 0);
    EXPECT_EQ(3, fake.exchanges);
    EXPECT_EQ(1, bAttached.load());
    EXPECT_STREQ("CV-100234", device.szDeviceSerialNumber);
    EXPECT_EQ(-9008, SpectroParamsCurrent.geometryCode);
}

// Each case exhausts kIdentityAttempts exchanges without an accepted identity. The cases are
// failing exchanges, an instrument error code as the reply, and an empty reply. The identity and
// geometry from the first attach stay.
TEST_F(EventHandling, AFailedIdentityExchangeDoesNotConfirmTheAttach)
{
    // An identity known from an earlier attach: a d/8 instrument.
    fake.reply = IdentityReply("7070");
    device.HandleEvents(1, "TCPIP0", 0, nullptr, 0);
    ASSERT_EQ(1, bAttached.load());
    struct { std::vector<int> results; std::string reply; } cases[] = {
        {{613, 613, 613}, IdentityReply("1234")},
        {{}, std::string("\x17\x05\0\0\0\0\0\0", 8)},   // an instrument error: eight bytes of code
        {{}, ""},
    };
    for (const auto& c : cases) {
        fake.exchanges = 0;
        fake.results = c.results;
        fake.reply = c.reply;
        // The flag is set beforehand so that the test shows a failed confirmation clearing it, not
        // merely leaving it unset.
        bAttached = 1;
        device.HandleEvents(1, "TCPIP0", 0, nullptr, 0);
        EXPECT_EQ(Corvane::kIdentityAttempts, fake.exchanges);
        EXPECT_EQ(0, bAttached.load());
        EXPECT_STREQ("CV-100234", device.szDeviceSerialNumber) << "the earlier identity stays";
        EXPECT_STREQ("7070", device.szCatalogNumber);
        EXPECT_EQ(-9008, SpectroParamsCurrent.geometryCode);
    }
}

// A reply carrying only a catalog number is accepted on the first exchange. Fields it lacks become
// empty instead of keeping the earlier attach's values, and 6834 gives the d/8 code -9008.
TEST_F(EventHandling, AReplyWithoutASerialNumberIsTheInstrumentsIdentity)
{
    fake.reply = IdentityReply("7070");
    device.HandleEvents(1, "TCPIP0", 0, nullptr, 0);
    fake.reply = "<Reply><String Name=\"CatalogNumber\" Value=\"6834\" /></Reply>";
    bAttached = 0;
    fake.exchanges = 0;
    device.HandleEvents(1, "TCPIP0", 0, nullptr, 0);
    EXPECT_EQ(1, fake.exchanges) << "asked once";
    EXPECT_EQ(1, bAttached.load());
    EXPECT_STREQ("", device.szDeviceSerialNumber) << "the reply's identity, not the earlier one";
    EXPECT_STREQ("", device.szDeviceFirmwareVersion);
    EXPECT_STREQ("6834", device.szCatalogNumber);
    EXPECT_EQ(-9008, SpectroParamsCurrent.geometryCode);
}

// Once the driver is stopping, an attach event sends no exchange and confirms nothing, even though
// failures are scripted.
TEST_F(EventHandling, AClosingDriverAsksNoMore)
{
    fake.results = {613, 613, 613};
    device.bStopEvents = true;
    device.HandleEvents(1, "TCPIP0", 0, nullptr, 0);
    EXPECT_EQ(0, fake.exchanges);
    EXPECT_EQ(0, bAttached.load());
}
