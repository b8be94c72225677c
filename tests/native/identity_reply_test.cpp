// The identity reply and when it confirms an attach.
#include <gtest/gtest.h>
#include "core/instrument/identity_reply.h"

#include <cstring>
#include <string>

namespace {
const char kReply[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Reply Id=\"4\" Command=\"GetInstrumentInfo\" Result=\"OK\">\r\n"
    "    <String Name=\"SerialNumber\" Value=\"CV100234\" />\r\n"
    "    <String Name=\"FirmwareVersion\" Value=\"2.14.3\" />\r\n"
    "    <String Name=\"MechOpticVersion\" Value=\"1.2\" />\r\n"
    "    <String Name=\"FamilyType\" Value=\"Corvane\" />\r\n"
    "    <String Name=\"SubFamilyType\" Value=\"Corvane Gloss\" />\r\n"
    "    <String Name=\"CatalogNumber\" Value=\"6834\" />\r\n</Reply>\r\n";
}

TEST(IdentityReply, ACompleteReplyGivesEveryValue)
{
    InstrumentIdentity identity;
    ASSERT_TRUE(ReadIdentityReply(0, kReply, identity));
    EXPECT_EQ("CV100234", identity.serialNumber);
    EXPECT_EQ("2.14.3", identity.firmwareVersion);
    EXPECT_EQ("1.2", identity.mechOpticVersion);
    EXPECT_EQ("Corvane", identity.familyType);
    EXPECT_EQ("Corvane Gloss", identity.subFamilyType);
    EXPECT_EQ("6834", identity.catalogNumber);
}

TEST(IdentityReply, AFailedOrEmptyExchangeConfirmsNothing)
{
    char errorReply[9] = {0};
    int code = 1303;
    std::memcpy(errorReply, &code, sizeof code);   // an instrument error: eight bytes of code
    struct { int result; const char* reply; } cases[] = {
        {613, kReply},   // the library's result decides, whatever the buffer holds
        {612, ""},
        {0, ""},
        {0, errorReply},
        {0, nullptr},
        {0, "<Reply><String Name=\"CatalogNumber\" Value=\"6834\" /></Reply>"},
        {0, "<Reply><String Name=\"SerialNumber\" Value=\"\" /></Reply>"},
    };
    for (const auto& c : cases) {
        InstrumentIdentity identity;
        identity.serialNumber = "left over";
        EXPECT_FALSE(ReadIdentityReply(c.result, c.reply, identity)) << c.result << " " << (c.reply ? c.reply : "null");
        EXPECT_EQ("", identity.serialNumber);
    }
}

TEST(IdentityReply, WithoutACatalogNumberTheIdentityIsStillComplete)
{
    InstrumentIdentity identity;
    EXPECT_TRUE(ReadIdentityReply(0, "<String Name=\"SerialNumber\" Value=\"S-9\" />", identity));
    EXPECT_EQ("S-9", identity.serialNumber);
    EXPECT_EQ("", identity.catalogNumber);
}

TEST(IdentityReply, ValuesAreCutToTheFieldSize)
{
    std::string reply = "<String Name=\"SerialNumber\" Value=\"" + std::string(300, 'S') + "\" />";
    InstrumentIdentity identity;
    EXPECT_TRUE(ReadIdentityReply(0, reply.c_str(), identity));
    EXPECT_EQ(kIdentityFieldSize - 1, identity.serialNumber.size());
}
