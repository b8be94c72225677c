/*
 * Checks the byte layout of the sample record and how measurement requests are checked.
 * BuildSampleRecord turns a name and two DataSet values into a 32768-byte image whose fields are
 * probed at fixed offsets. ValidateRequest takes a request image and returns 0 or an error code.
 * RequestName and ReadSampleName read the name back, bounded by the size of its field. GoodRequest
 * is the one request treated as valid, and each bad case changes a single size or byte of it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "sample_record.h"

namespace {

// A zero-filled request of kRequestSize bytes with "Standard" at offset 2 and a little-endian
// int32 mode of 4 at offset 1120; the zero byte after the name ends it.
std::vector<uint8_t> GoodRequest()
{
    std::vector<uint8_t> r(record::kRequestSize, 0);
    std::memcpy(r.data() + 2, "Standard", 8);
    int32_t mode = 4;
    std::memcpy(r.data() + 1120, &mode, 4);
    return r;
}

// Copies four bytes with memcpy, so the offset need not be float-aligned.
float FloatAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    float v;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

TEST(SampleRecord, FieldsSitAtTheirByteOffsets)
{
    // Each value encodes its set and index, e.g. set 1 point 30 holds 130, so a read from the
    // wrong set or point shows up as a different number.
    record::DataSet sets[2] = {};
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < record::kPoints; ++i)
            sets[s].reflectance[i] = 100.0f * s + i;
        sets[s].L = 10.0f + s;
        sets[s].a = 20.0f + s;
        sets[s].b = 30.0f + s;
        sets[s].gloss = 40.0f + s;
    }
    std::vector<uint8_t> rec = record::BuildSampleRecord("Standard", sets);
    ASSERT_EQ(rec.size(), 32768u);
    EXPECT_STREQ(reinterpret_cast<const char*>(rec.data() + 2), "Standard");
    EXPECT_EQ(FloatAt(rec, 1520), 0.0f);
    EXPECT_EQ(FloatAt(rec, 1520 + 4 * 30), 30.0f);
    // Set 1's reflectance starts 136 bytes after set 0's.
    EXPECT_EQ(FloatAt(rec, 1656), 100.0f);
    EXPECT_EQ(FloatAt(rec, 1656 + 4 * 30), 130.0f);
    EXPECT_EQ(FloatAt(rec, 11124), 10.0f);
    EXPECT_EQ(FloatAt(rec, 11128), 20.0f);
    EXPECT_EQ(FloatAt(rec, 11132), 30.0f);
    EXPECT_EQ(FloatAt(rec, 11300), 40.0f);
    EXPECT_EQ(FloatAt(rec, 14688), 11.0f);
    EXPECT_EQ(FloatAt(rec, 14692), 21.0f);
    EXPECT_EQ(FloatAt(rec, 14696), 31.0f);
    EXPECT_EQ(FloatAt(rec, 14864), 41.0f);
}

TEST(SampleRecord, LongNameIsCutInsideItsField)
{
    record::DataSet sets[2] = {};
    std::vector<uint8_t> rec = record::BuildSampleRecord(std::string(200, 'n'), sets);
    // Only 63 of the 200 characters survive, which leaves room for a terminator inside the field.
    EXPECT_EQ(record::ReadSampleName(rec.data()), std::string(63, 'n'));
}

TEST(SampleRecord, ErrorReplyIsEightBytesWithTheCodeFirst)
{
    std::vector<uint8_t> reply = record::BuildErrorReply(1303);
    // 1303 is 0x0517, so the code is written low byte first as 0x17, 0x05, and the other six bytes
    // stay zero.
    const uint8_t expected[8] = {0x17, 0x05, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(reply, std::vector<uint8_t>(expected, expected + 8));
}

TEST(MeasurementRequest, TheDriversRecordIsAccepted)
{
    std::vector<uint8_t> r = GoodRequest();
    EXPECT_EQ(record::ValidateRequest(r.data(), r.size()), 0u);
}

struct BadRequest { const char* what; size_t size; size_t offset; uint8_t value; uint32_t code; };

void PrintTo(const BadRequest& c, std::ostream* os) { *os << c.what; }

class BadRequests : public testing::TestWithParam<BadRequest> {};

TEST_P(BadRequests, AreRefusedWithAnInstrumentError)
{
    std::vector<uint8_t> r = GoodRequest();
    // Size cases grow or shrink the record; an offset of 99999 lies past every size used, so those
    // cases change no byte.
    r.resize(GetParam().size, 0);
    if (GetParam().offset < r.size())
        r[GetParam().offset] = GetParam().value;
    EXPECT_EQ(record::ValidateRequest(r.data(), r.size()), GetParam().code) << GetParam().what;
}

// Byte 10 is the first byte after "Standard", so 'X' there lengthens the name; byte 1123 is the
// mode's high byte, so the mode becomes 4 plus 0x01000000.
INSTANTIATE_TEST_SUITE_P(Cases, BadRequests, testing::Values(
    BadRequest{"one byte short", 45055, 99999, 0, 536},
    BadRequest{"one byte long", 45057, 99999, 0, 536},
    BadRequest{"empty", 0, 99999, 0, 536},
    BadRequest{"other name", 45056, 2, 's', 14},
    BadRequest{"name runs on", 45056, 10, 'X', 14},
    BadRequest{"mode 5", 45056, 1120, 5, 14},
    BadRequest{"mode high byte", 45056, 1123, 1, 14}));

TEST(MeasurementRequest, NameFillingItsWholeFieldIsReadWithinTheField)
{
    std::vector<uint8_t> r = GoodRequest();
    std::memset(r.data() + 2, 'A', 64);
    r[66] = 'B';
    // The 64 'A's fill bytes 2 to 65 with no terminator; the 'B' at byte 66 lies outside the field
    // and must not be read.
    EXPECT_EQ(record::RequestName(r.data(), r.size()), std::string(64, 'A'));
}

}  // namespace
