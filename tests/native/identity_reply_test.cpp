// The identity reply and when it confirms an attach: any reply document does, only a failed
// exchange does not.
#include <gtest/gtest.h>
#include "core/instrument/identity_reply.h"

#include <cstring>
#include <string>

namespace {
// A complete reply naming all six identity values, with CRLF line ends. Callers pass sizeof − 1 to
// leave out the terminator.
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
    // A zero result plus a reply document fills every identity field from the String elements.
    ASSERT_TRUE(ReadIdentityReply(0, kReply, sizeof kReply - 1, identity));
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
    // Nonzero results, empty buffers, an eight-byte error code and a null buffer must all fail.
    struct { int result; const char* reply; int length; } cases[] = {
        {613, kReply, sizeof kReply - 1},   // the library's result decides, whatever the buffer holds
        {612, "", 0},
        {0, "", 0},
        {0, errorReply, 8},
        {0, nullptr, 0},
    };
    for (const auto& c : cases) {
        // Pre-set to "left over" to show that the fields are cleared even when the read fails.
        InstrumentIdentity identity;
        identity.serialNumber = "left over";
        EXPECT_FALSE(ReadIdentityReply(c.result, c.reply, c.length, identity)) << c.result << " " << (c.reply ? c.reply : "null");
        EXPECT_EQ("", identity.serialNumber);
    }
}

TEST(IdentityReply, AnyReplyDocumentIsTheIdentityWhateverValuesItNames)
{
    // Success only needs a zero result and a document. Values that are absent or empty come back
    // as empty strings.
    struct { const char* reply; const char* serial; const char* catalog; } cases[] = {
        {"<Reply><String Name=\"CatalogNumber\" Value=\"6834\" /></Reply>", "", "6834"},
        {"<Reply><String Name=\"SerialNumber\" Value=\"\" /></Reply>", "", ""},
        {"<Reply Id=\"4\" Command=\"GetInstrumentInfo\" Result=\"OK\" />", "", ""},
        {"<Reply/>", "", ""},   // eight bytes, but a document, not an error code
    };
    for (const auto& c : cases) {
        InstrumentIdentity identity;
        identity.serialNumber = "left over";
        EXPECT_TRUE(ReadIdentityReply(0, c.reply, static_cast<int>(std::strlen(c.reply)), identity)) << c.reply;
        EXPECT_EQ(c.serial, identity.serialNumber) << c.reply;
        EXPECT_EQ(c.catalog, identity.catalogNumber) << c.reply;
    }
}

TEST(IdentityReply, WithoutACatalogNumberTheIdentityIsStillComplete)
{
    InstrumentIdentity identity;
    // Even without an enclosing Reply element, a lone String element counts as a document.
    const char reply[] = "<String Name=\"SerialNumber\" Value=\"S-9\" />";
    EXPECT_TRUE(ReadIdentityReply(0, reply, sizeof reply - 1, identity));
    EXPECT_EQ("S-9", identity.serialNumber);
    EXPECT_EQ("", identity.catalogNumber);
}

TEST(IdentityReply, ValuesAreCutToTheFieldSize)
{
    std::string reply = "<String Name=\"SerialNumber\" Value=\"" + std::string(300, 'S') + "\" />";
    InstrumentIdentity identity;
    EXPECT_TRUE(ReadIdentityReply(0, reply.c_str(), static_cast<int>(reply.size()), identity));
    // A 300-character value keeps kIdentityFieldSize − 1 characters, which leaves room for a
    // terminator.
    EXPECT_EQ(kIdentityFieldSize - 1, identity.serialNumber.size());
}
