// The measurement request record, byte for byte, and the reading of sample records.
#include <gtest/gtest.h>

#include "core/records/measurement_record.h"
#include "core/records/sample_record.h"
#include "core/records/white_calibration_reply.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {
// Two different identifiers, so each one's place in the record can be told apart.
const unsigned char kFirst[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const unsigned char kSecond[16] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                                   0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};

// Pre-fills the record with 0xEE so any byte the init leaves unwritten would show up in the checks
// below.
std::unique_ptr<MeasurementRecord> Made(const RecordTime& t = {2026, 3, 3, 14, 5, 9})
{
    auto r = std::make_unique<MeasurementRecord>();
    r->bytes.fill(0xEE);
    InitMeasurementRecordWith(*r, kFirst, kSecond, t);
    return r;
}

// Copies the bytes out instead of casting, which avoids misaligned reads, and keeps host byte
// order.
float FloatAt(const MeasurementRecord& r, size_t offset)
{
    float v;
    std::memcpy(&v, &r.bytes[offset], 4);
    return v;
}

// Gives the raw bit pattern, so floats can be compared exactly.
uint32_t BitsAt(const MeasurementRecord& r, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, &r.bytes[offset], 4);
    return v;
}

// Assembles the two bytes low byte first, whatever the host order.
uint16_t U16At(const MeasurementRecord& r, size_t offset)
{
    return static_cast<uint16_t>(r.bytes[offset] | (r.bytes[offset + 1] << 8));
}
} // namespace

TEST(MeasurementRecord, NameAndIdentifiers)
{
    auto r = Made();
    // The name "Standard" fills bytes 2 to 9 and zeros run to 65. The first identifier sits at 66
    // and the second at 82, followed by a copy of the second at 98.
    EXPECT_EQ(45056u, r->bytes.size());
    EXPECT_EQ(0, std::memcmp(&r->bytes[2], "Standard", 8));
    for (size_t i = 10; i < 66; ++i)
        EXPECT_EQ(0, r->bytes[i]) << i;
    EXPECT_EQ(0, std::memcmp(&r->bytes[66], kFirst, 16));
    EXPECT_EQ(0, std::memcmp(&r->bytes[82], kSecond, 16));
    EXPECT_EQ(0, std::memcmp(&r->bytes[98], &r->bytes[82], 16));
}

TEST(MeasurementRecord, TimeStamp)
{
    auto r = Made({2026, 3, 3, 14, 5, 9});
    // Eight 16-bit fields from 114: year, month, day, hour, minute, second, then hour and minute
    // again, ending at byte 130.
    const uint16_t expected[8] = {2026, 3, 3, 14, 5, 9, 14, 5};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], U16At(*r, 114 + 2 * i)) << i;
}

TEST(MeasurementRecord, FlagsAndGroups)
{
    auto r = Made();
    struct { size_t offset; int32_t value; } ints[] = {
        {1092, 0}, {1096, 1}, {1108, 1}, {1112, 2}, {1116, 3}, {1120, 4}, {1124, 255}, {1128, 255},
    };
    for (const auto& c : ints)
        EXPECT_EQ(c.value, RecordInt32(*r, c.offset)) << c.offset;
    struct { size_t offset; unsigned char value; } bytes[] = {
        {1100, 1}, {1101, 0}, {1102, 0}, {1103, 1}, {1155, 1}, {1156, 0}, {1159, 1}, {1160, 1},
        {1200, 1}, {1201, 1}, {1202, 0}, {10594, 1}, {10595, 0}, {45055, 0},
    };
    for (const auto& c : bytes)
        EXPECT_EQ(c.value, r->bytes[c.offset]) << c.offset;
}

TEST(MeasurementRecord, CriterionTables)
{
    auto r = Made();
    for (size_t table : {1204u, 2128u}) {
        for (size_t f = 4; f < 28; f += 4)
            EXPECT_EQ(0xC479FF36u, BitsAt(*r, table + f)) << table << " entry 0 field " << f;
        size_t special = table + 28 * 28;
        EXPECT_EQ(784u, special - table);
        const uint32_t expected[6] = {0xC479FF36u, 0xC479FF36u, 0x3F333333u, 0x3F800000u, 0xC479FF36u, 0x3EA8F5C3u};
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(expected[f], BitsAt(*r, special + 4 + 4 * f)) << table << " field " << f;
        EXPECT_EQ(0u, BitsAt(*r, special));
        EXPECT_FLOAT_EQ(-999.9877f, FloatAt(*r, table + 32 * 28 + 24));
    }
    // Byte 3052 is 924 bytes after the second table's start, just like the gap between 1204 and
    // 2128.
    EXPECT_EQ(0, r->bytes[3052]);
}

TEST(MeasurementRecord, TwoRecordsDifferOnlyInIdentifiersAndTime)
{
    auto a = Made({2026, 3, 3, 14, 5, 9});
    // Unlike a, b is not pre-filled with 0xEE, so equal bytes also show that the init writes every
    // byte outside 66 to 129.
    auto b = std::make_unique<MeasurementRecord>();
    // Only the first byte is 0xFF, and the other fifteen are zero.
    const unsigned char other[16] = {0xFF};
    InitMeasurementRecordWith(*b, other, other, {2026, 3, 3, 14, 5, 10});
    for (size_t i = 0; i < kMeasurementRecordSize; ++i) {
        bool identifierOrTime = i >= 66 && i < 130;
        if (!identifierOrTime)
            ASSERT_EQ(a->bytes[i], b->bytes[i]) << i;
    }
}

TEST(SampleRecord, SetsAndErrorCode)
{
    std::vector<unsigned char> record(kSampleRecordSize, 0);
    auto put = [&](size_t offset, float v) { std::memcpy(&record[offset], &v, 4); };
    // Set 0 reflectance starts at 1520 and set 1 at 1656. L* and gloss for set 1 lie 3564 bytes
    // after set 0's, at 11124 against 14688 and 11300 against 14864.
    put(1520, 11.5f);
    put(1520 + 4 * 30, 12.5f);
    put(1656, 21.5f);
    put(11124, 95.0f);
    put(11132, -3.0f);
    put(14688, 94.0f);
    put(11300, 80.0f);
    put(14864, 70.0f);
    SampleSet s0 = ReadSampleSet(record.data(), 0), s1 = ReadSampleSet(record.data(), 1);
    EXPECT_FLOAT_EQ(11.5f, s0.reflectancePercent[0]);
    EXPECT_FLOAT_EQ(12.5f, s0.reflectancePercent[30]);
    EXPECT_FLOAT_EQ(21.5f, s1.reflectancePercent[0]);
    EXPECT_FLOAT_EQ(95.0f, s0.L);
    EXPECT_FLOAT_EQ(-3.0f, s0.b);
    EXPECT_FLOAT_EQ(94.0f, s1.L);
    EXPECT_FLOAT_EQ(80.0f, s0.gloss);
    EXPECT_FLOAT_EQ(70.0f, s1.gloss);
    int code = 1303;
    std::memcpy(record.data(), &code, 4);
    // ErrorReplyCode reads the int stored at the start of the record.
    EXPECT_EQ(1303, ErrorReplyCode(record.data()));
}

TEST(SampleRecord, DataSetChoice)
{
    // A true first argument always picks set 0. Otherwise 0 picks set 1, and any other value picks
    // set 0.
    EXPECT_EQ(0, DataSetFor(true, 0));
    EXPECT_EQ(0, DataSetFor(true, 1));
    EXPECT_EQ(1, DataSetFor(false, 0));
    EXPECT_EQ(0, DataSetFor(false, 1));
    EXPECT_EQ(0, DataSetFor(false, 7));
}

TEST(WhiteCalibrationReply, CommandAndCheck)
{
    EXPECT_EQ(87u, std::strlen(kPerformWhiteCalibration));
    // The check needs this exact text, including the space before "/>", anywhere in the reply.
    // Without that space, or with a null reply, it fails.
    EXPECT_TRUE(WhiteCalibrationReplyOk("x<String Name=\"Result\" Value=\"OK\" />y"));
    EXPECT_FALSE(WhiteCalibrationReplyOk("<String Name=\"Result\" Value=\"OK\"/>"));
    EXPECT_FALSE(WhiteCalibrationReplyOk(nullptr));
}
