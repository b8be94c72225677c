/*
 * Drives the simulated instrument directly, with no process, socket or library. XML requests go
 * through HandleXml, binary ones through HandleBin and control commands through Control. The tests
 * inspect the frames, flags and delay of each sim::Reply, or the text and broadcasts of each
 * ControlOutcome. Faults and settings made through Control change only the later requests they are
 * armed for. Each test builds its own Instrument, so no state carries from one test to another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "colorimetry.h"
#include "instrument.h"
#include "sample_record.h"

namespace {

// Keeps spaces and tabs between the XML declaration and the element; the identity tests pass only
// if the handler finds the command past them.
const char kIdentityCommand[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?> \t\t\t\t\t\t\t\t\t\t\t   <Command Id=\"4\" Name=\"GetInstrumentInfo\" />";
const char kWhiteCommand[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><Command Id=\"29\" Name=\"PerformWhiteCalibration\"/>";
const char kCheckText[] = "<String Name=\"Result\" Value=\"OK\" />";

// Three 32-bit words, then a zero-filled request record of kRequestSize bytes with the sample name
// at offset 2 and a 4 at offset 1120. The name is copied without its '\0', so the zero fill ends
// it.
std::vector<uint8_t> MeasurePayload()
{
    std::vector<uint8_t> p;
    wire::PutU32(p, 149);
    wire::PutU32(p, 1);
    wire::PutU32(p, 11);
    std::vector<uint8_t> r(record::kRequestSize, 0);
    std::memcpy(r.data() + 2, "Standard", 8);
    r[1120] = 4;
    p.insert(p.end(), r.begin(), r.end());
    return p;
}

std::string Text(const wire::Frame& f)
{
    return std::string(f.payload.begin(), f.payload.end());
}

// The value the host's scan finds: after Name="X", the first Value=" up to '"', '/' or '>'.
std::string ScanValue(const std::string& xml, const std::string& name)
{
    size_t at = xml.find("Name=\"" + name + "\"");
    if (at == std::string::npos) return "<missing>";
    at = xml.find("Value=\"", at);
    if (at == std::string::npos) return "<missing>";
    at += 7;
    size_t end = xml.find_first_of("\"/>", at);
    return xml.substr(at, end - at);
}

// EXPECT lets the read run even after a wrong frame kind. frames.at(0) throws if no frame came
// back, which gtest reports as a failure.
record::DataSet MeasureSet(sim::Instrument& inst, int set)
{
    sim::Reply r = inst.HandleBin(5, MeasurePayload());
    EXPECT_EQ(r.frames.at(0).kind, wire::Kind::BinReply);
    return record::ReadDataSet(r.frames.at(0).payload.data(), set);
}

double Mean(const float* v)
{
    double sum = 0;
    for (int i = 0; i < record::kPoints; ++i)
        sum += v[i];
    return sum / record::kPoints;
}

struct IdentityCase { const char* name; const char* defaultValue; };

void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

class IdentityValues : public testing::TestWithParam<IdentityCase> {};

TEST_P(IdentityValues, DefaultAndConfiguredValuesAreFoundByTheHostScan)
{
    sim::Instrument inst("test");
    sim::Reply r = inst.HandleXml(3, kIdentityCommand);
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].kind, wire::Kind::XmlReply);
    EXPECT_EQ(r.frames[0].id, 3u);
    EXPECT_EQ(ScanValue(Text(r.frames[0]), GetParam().name), GetParam().defaultValue);

    // The new value holds a space, so the identity command must take the rest of the line as the
    // value, and the next identity reply must carry it unchanged.
    std::string cmd = std::string("identity ") + GetParam().name + " Changed 42";
    EXPECT_EQ(inst.Control(cmd).text, "OK");
    EXPECT_EQ(ScanValue(Text(inst.HandleXml(4, kIdentityCommand).frames[0]), GetParam().name), "Changed 42");
}

INSTANTIATE_TEST_SUITE_P(Names, IdentityValues, testing::Values(
    IdentityCase{"SerialNumber", "CV100234"},
    IdentityCase{"FirmwareVersion", "2.14.3"},
    IdentityCase{"MechOpticVersion", "1.2"},
    IdentityCase{"FamilyType", "Corvane"},
    IdentityCase{"SubFamilyType", "Corvane Gloss"},
    IdentityCase{"CatalogNumber", "6834"}));

TEST(Instrument, IdentityValuesThatWouldBreakTheHostScanAreRefused)
{
    sim::Instrument inst("test");
    // Each value contains a character at which the host scan would stop, or a '<', and must be
    // refused with ERR rather than sent in an identity reply the scan would read short. An unknown
    // field name is refused too.
    for (const char* bad : {"a\"b", "d/8", "x>y", "<z"})
        EXPECT_EQ(inst.Control(std::string("identity FamilyType ") + bad).text.substr(0, 3), "ERR") << bad;
    EXPECT_EQ(inst.Control("identity Colour red").text.substr(0, 3), "ERR");
}

TEST(Instrument, WhiteCalibrationReplyCarriesTheExactCheckTextOnlyWhenOk)
{
    sim::Instrument inst("test");
    EXPECT_NE(Text(inst.HandleXml(1, kWhiteCommand).frames[0]).find(kCheckText), std::string::npos);
    ASSERT_EQ(inst.Control("calibration fail").text, "OK");
    std::string failed = Text(inst.HandleXml(2, kWhiteCommand).frames[0]);
    EXPECT_EQ(failed.find(kCheckText), std::string::npos);
    EXPECT_EQ(ScanValue(failed, "Result"), "Failed");
}

TEST(Instrument, UnknownAndNamelessCommandsGetInstrumentErrors)
{
    sim::Instrument inst("test");
    // An unknown command name gives error 534 in an InstrumentError frame; text with no command at
    // all gives 14.
    sim::Reply unknown = inst.HandleXml(1, "<Command Id=\"99\" Name=\"SelfDestruct\" />");
    ASSERT_EQ(unknown.frames.size(), 1u);
    EXPECT_EQ(unknown.frames[0].kind, wire::Kind::InstrumentError);
    EXPECT_EQ(wire::GetU32(unknown.frames[0].payload.data()), 534u);
    sim::Reply garbage = inst.HandleXml(2, "hello");
    EXPECT_EQ(wire::GetU32(garbage.frames.at(0).payload.data()), 14u);
}

TEST(Instrument, MeasurementAnswersTheRecordThenTheEndMeasureEvent)
{
    sim::Instrument inst("test");
    sim::Reply r = inst.HandleBin(8, MeasurePayload());
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].kind, wire::Kind::BinReply);
    EXPECT_EQ(r.frames[0].id, 8u);
    ASSERT_EQ(r.frames[0].payload.size(), 32768u);
    EXPECT_EQ(record::ReadSampleName(r.frames[0].payload.data()), "Standard");
    EXPECT_EQ(r.frames[1].kind, wire::Kind::Event);
    EXPECT_EQ(wire::GetU32(r.frames[1].payload.data()), 0x8000019Cu);
    // The EndMeasure event carries its code in the first 4 bytes, followed by a copy of the whole
    // measurement record.
    EXPECT_EQ(std::vector<uint8_t>(r.frames[1].payload.begin() + 4, r.frames[1].payload.end()), r.frames[0].payload);
}

TEST(Instrument, OtherCommandCodesAndBrokenRequestsAreRefused)
{
    sim::Instrument inst("test");
    // Only the first byte changes, from 149 to 150, so this tests the command code alone. A record
    // one byte short and a 5-byte payload both give 536.
    std::vector<uint8_t> other = MeasurePayload();
    other[0] = 150;
    EXPECT_EQ(wire::GetU32(inst.HandleBin(1, other).frames.at(0).payload.data()), 534u);
    std::vector<uint8_t> shortRequest = MeasurePayload();
    shortRequest.pop_back();
    EXPECT_EQ(wire::GetU32(inst.HandleBin(2, shortRequest).frames.at(0).payload.data()), 536u);
    EXPECT_EQ(wire::GetU32(inst.HandleBin(3, std::vector<uint8_t>(5)).frames.at(0).payload.data()), 536u);
}

struct TileCase { const char* tile; double minMean; double maxMean; };

void PrintTo(const TileCase& c, std::ostream* os) { *os << c.tile; }

class Tiles : public testing::TestWithParam<TileCase> {};

TEST_P(Tiles, ReadInTheirRangeWithColourValuesOfTheirSpectrum)
{
    sim::Instrument inst("test");
    ASSERT_EQ(inst.Control(std::string("tile ") + GetParam().tile).text, "OK");
    sim::Reply r = inst.HandleBin(1, MeasurePayload());
    const uint8_t* rec = r.frames.at(0).payload.data();
    record::DataSet included = record::ReadDataSet(rec, 0);
    record::DataSet excluded = record::ReadDataSet(rec, 1);
    EXPECT_GE(Mean(excluded.reflectance), GetParam().minMean);
    EXPECT_LE(Mean(excluded.reflectance), GetParam().maxMean);
    // The included curve may sit at most 0.02 below the excluded one.
    EXPECT_GE(Mean(included.reflectance), Mean(excluded.reflectance) - 0.02);
    for (const record::DataSet* set : {&included, &excluded}) {
        colorimetry::Lab lab = colorimetry::LabD65_10(set->reflectance);
        EXPECT_NEAR(set->L, lab.L, 0.01);
        EXPECT_NEAR(set->a, lab.a, 0.01);
        EXPECT_NEAR(set->b, lab.b, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(All, Tiles, testing::Values(
    TileCase{"white", 85.0, 92.0}, TileCase{"black", 0.0, 1.0}, TileCase{"green", 5.0, 40.0},
    TileCase{"open", 0.0, 0.3}, TileCase{"red", 5.0, 60.0}, TileCase{"orange", 5.0, 60.0},
    TileCase{"yellow", 20.0, 80.0}, TileCase{"blue", 5.0, 40.0}, TileCase{"violet", 5.0, 50.0},
    TileCase{"grey", 40.0, 50.0}, TileCase{"brown", 4.0, 30.0}));

TEST(Instrument, SpecularIncludedReadsHigherOnTheWhiteTile)
{
    sim::Instrument inst("test");
    record::DataSet included = MeasureSet(inst, 0);
    sim::Instrument again("test");
    record::DataSet excluded = MeasureSet(again, 1);
    EXPECT_GT(Mean(included.reflectance), Mean(excluded.reflectance) + 0.5);
    EXPECT_GT(included.L, excluded.L);
}

TEST(Instrument, TileHuesPointTheRightWay)
{
    sim::Instrument inst("test");
    // One instrument is reused. Each call sets the tile and then measures set 1, so each hue check
    // reads the tile just chosen.
    auto labOf = [&](const char* tile) {
        inst.Control(std::string("tile ") + tile);
        return MeasureSet(inst, 1);
    };
    EXPECT_LT(labOf("green").a, -10.0f);
    EXPECT_GT(labOf("red").a, 30.0f);
    EXPECT_GT(labOf("yellow").b, 40.0f);
    EXPECT_LT(labOf("blue").b, -20.0f);
}

TEST(Instrument, SameSeedGivesTheSameMeasurementAndNoiseIsSmall)
{
    // Two instruments with seed 7 must give bit-identical curves and seed 8 a different curve, yet
    // every point stays within 0.3 of seed 7's.
    sim::Instrument a("test", 7), b("test", 7), c("test", 8);
    record::DataSet sa = MeasureSet(a, 1), sb = MeasureSet(b, 1), sc = MeasureSet(c, 1);
    EXPECT_EQ(0, std::memcmp(sa.reflectance, sb.reflectance, sizeof sa.reflectance));
    EXPECT_NE(0, std::memcmp(sa.reflectance, sc.reflectance, sizeof sa.reflectance));
    for (int i = 0; i < record::kPoints; ++i)
        EXPECT_NEAR(sa.reflectance[i], sc.reflectance[i], 0.3);
}

TEST(Faults, ErrorReplyIsUsedOnceByTheNextMeasurement)
{
    sim::Instrument inst("test");
    ASSERT_EQ(inst.Control("fault error 1303").text, "OK");
    // An armed error without "xml" skips the XML command and hits the next binary measurement
    // once; the one after that is normal again.
    EXPECT_EQ(inst.HandleXml(1, kIdentityCommand).frames.at(0).kind, wire::Kind::XmlReply);
    sim::Reply failed = inst.HandleBin(2, MeasurePayload());
    ASSERT_EQ(failed.frames.size(), 1u);
    EXPECT_EQ(failed.frames[0].kind, wire::Kind::InstrumentError);
    EXPECT_EQ(wire::GetU32(failed.frames[0].payload.data()), 1303u);
    EXPECT_EQ(inst.HandleBin(3, MeasurePayload()).frames.at(0).kind, wire::Kind::BinReply);
}

TEST(Faults, ErrorForXmlHitsTheNextCommandOnly)
{
    sim::Instrument inst("test");
    // With "xml" the armed error passes over the binary measurement, hits the next XML command
    // only, and is gone for the one after.
    ASSERT_EQ(inst.Control("fault error 1302 xml").text, "OK");
    EXPECT_EQ(inst.HandleBin(1, MeasurePayload()).frames.at(0).kind, wire::Kind::BinReply);
    EXPECT_EQ(wire::GetU32(inst.HandleXml(2, kWhiteCommand).frames.at(0).payload.data()), 1302u);
    EXPECT_EQ(inst.HandleXml(3, kWhiteCommand).frames.at(0).kind, wire::Kind::XmlReply);
}

TEST(Faults, ErrorWithACountHitsThatManyRequests)
{
    sim::Instrument inst("test");
    // The count makes the error hit three XML requests (ids 2 to 4) before id 5 is answered
    // normally. A zero count, a non-number or an extra argument is refused.
    ASSERT_EQ(inst.Control("fault error 1303 xml 3").text, "OK");
    EXPECT_EQ(inst.HandleBin(1, MeasurePayload()).frames.at(0).kind, wire::Kind::BinReply);
    for (uint32_t id = 2; id <= 4; ++id)
        EXPECT_EQ(inst.HandleXml(id, kIdentityCommand).frames.at(0).kind, wire::Kind::InstrumentError) << id;
    EXPECT_EQ(inst.HandleXml(5, kIdentityCommand).frames.at(0).kind, wire::Kind::XmlReply);
    for (const char* bad : {"fault error 1303 xml 0", "fault error 1303 xml x", "fault error 1303 xml 2 1"})
        EXPECT_EQ(inst.Control(bad).text.substr(0, 3), "ERR") << bad;
}

TEST(Faults, LostLinkAnswers606AndClosesTheLink)
{
    sim::Instrument inst("test");
    // The reply is a LinkError frame carrying the request's id and 606, with closeLink set.
    inst.Control("fault lostlink");
    sim::Reply r = inst.HandleXml(4, kIdentityCommand);
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].kind, wire::Kind::LinkError);
    EXPECT_EQ(r.frames[0].id, 4u);
    EXPECT_EQ(wire::GetU32(r.frames[0].payload.data()), 606u);
    EXPECT_TRUE(r.closeLink);
}

TEST(Faults, LostLinkThatStaysKeepsTheInstrumentAway)
{
    sim::Instrument inst("test");
    // With "stay" the instrument is still attached when the fault is armed. It detaches when the
    // next request uses the fault and stays detached until an attach command.
    ASSERT_EQ(inst.Control("fault lostlink stay").text, "OK");
    EXPECT_TRUE(inst.Attached());
    sim::Reply r = inst.HandleXml(4, kIdentityCommand);
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(wire::GetU32(r.frames[0].payload.data()), 606u);
    EXPECT_TRUE(r.closeLink);
    EXPECT_FALSE(inst.Attached());
    inst.Control("attach");
    EXPECT_TRUE(inst.Attached());
}

TEST(Faults, SlowMalformedAndDieShapeTheNextReply)
{
    sim::Instrument inst("test");
    // Each of these faults shapes one reply. slow puts a 2500 ms delay on an otherwise normal
    // reply and the next reply has none; malformed sets both malformed and closeLink.
    inst.Control("fault slow 2500");
    sim::Reply slow = inst.HandleXml(1, kIdentityCommand);
    EXPECT_EQ(slow.delayMs, 2500u);
    EXPECT_EQ(slow.frames.at(0).kind, wire::Kind::XmlReply);
    EXPECT_EQ(inst.HandleXml(2, kIdentityCommand).delayMs, 0u);

    inst.Control("fault malformed");
    sim::Reply broken = inst.HandleBin(3, MeasurePayload());
    EXPECT_TRUE(broken.malformed);
    EXPECT_TRUE(broken.closeLink);

    inst.Control("fault die");
    EXPECT_TRUE(inst.HandleBin(4, MeasurePayload()).terminateProcess);
    // A die armed again is cancelled by fault clear before any request, so the next measurement
    // does not end the process.
    inst.Control("fault die");
    inst.Control("fault clear");
    EXPECT_FALSE(inst.HandleBin(5, MeasurePayload()).terminateProcess);
}

TEST(Control, AttachmentCommandsChangeStateAndDropLinks)
{
    sim::Instrument inst("test");
    sim::ControlOutcome detach = inst.Control("detach");
    EXPECT_TRUE(detach.dropInstrumentLinks);
    EXPECT_FALSE(inst.Attached());
    EXPECT_EQ(inst.Control("attach").text, "OK");
    EXPECT_TRUE(inst.Attached());
    sim::ControlOutcome again = inst.Control("reattach");
    EXPECT_TRUE(again.dropInstrumentLinks);
    EXPECT_TRUE(inst.Attached());
}

TEST(Control, EventCommandBroadcastsTheCodeAndOptionalErrorData)
{
    sim::Instrument inst("test");
    // The broadcast payload is 8 bytes: the event code, then the optional error code, both as
    // 32-bit words.
    sim::ControlOutcome o = inst.Control("event 0x800001A5 1303");
    ASSERT_EQ(o.broadcast.size(), 1u);
    const std::vector<uint8_t>& p = o.broadcast[0].payload;
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(wire::GetU32(p.data()), 0x800001A5u);
    EXPECT_EQ(wire::GetU32(p.data() + 4), 1303u);
}

TEST(Control, WrongCommandsAreAnsweredWithErr)
{
    sim::Instrument inst("test");
    for (const char* bad : {"", "tile marble", "calibration maybe", "fault error", "fault error -3",
                            "fault error 0", "fault slow x", "fault lightning", "event", "event 12 x",
                            "seed", "attach now", "frobnicate"})
        EXPECT_EQ(inst.Control(bad).text.substr(0, 3), "ERR") << "'" << bad << "'";
}

TEST(Control, StatusReportsTheState)
{
    sim::Instrument inst("test");
    inst.Control("tile green");
    inst.Control("calibration fail");
    std::string s = inst.Control("status").text;
    EXPECT_NE(s.find("tile=green"), std::string::npos) << s;
    EXPECT_NE(s.find("calibration=fail"), std::string::npos) << s;
    EXPECT_NE(s.find("attached=1"), std::string::npos) << s;
}

}  // namespace
