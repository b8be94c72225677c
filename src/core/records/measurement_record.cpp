/*
 * Builds the default measurement request record and reads and writes its little-endian integers.
 * Every byte is cleared first. Then the fixed flags, groups, criterion tables, name, identifiers
 * and time stamp are written at the offsets the header names.
 */
#include "core/records/measurement_record.h"

#include <cstring>
#include <initializer_list>

namespace {
constexpr int kSpecialEntry = 28;   // the one entry with values of its own
constexpr float kNoValue = -999.9877f;

void PutFloat(MeasurementRecord& r, std::size_t offset, float value)
{
    std::memcpy(&r.bytes[offset], &value, sizeof value);
}

void PutUInt16(MeasurementRecord& r, std::size_t offset, uint16_t value)
{
    r.bytes[offset] = static_cast<unsigned char>(value & 0xFF);
    r.bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

void PutInt32s(MeasurementRecord& r, std::size_t offset, std::initializer_list<int32_t> values)
{
    for (int32_t value : values) {
        SetRecordInt32(r, offset, value);
        offset += 4;
    }
}

void PutBytes(MeasurementRecord& r, std::size_t offset, std::initializer_list<unsigned char> values)
{
    for (unsigned char value : values)
        r.bytes[offset++] = value;
}

// Each entry keeps its flag word at 0 and gets the marker in all six floats. Entry 28 then has
// floats 3, 4 and 6 replaced; it starts at table + 784, so in the first table at byte 1988.
void FillCriterionTable(MeasurementRecord& r, std::size_t table)
{
    for (int e = 0; e < kCriterionEntries; ++e)
        for (std::size_t f = 4; f < kCriterionEntrySize; f += 4)
            PutFloat(r, table + e * kCriterionEntrySize + f, kNoValue);
    std::size_t special = table + kSpecialEntry * kCriterionEntrySize;
    PutFloat(r, special + 12, 0.7f);
    PutFloat(r, special + 16, 1.0f);
    PutFloat(r, special + 24, 0.33f);
}
} // namespace

int32_t RecordInt32(const MeasurementRecord& record, std::size_t offset)
{
    uint32_t v = 0;
    // Assembles the value from the highest byte down, so the result is the same on any host; bytes
    // FF FF FF FF read as -1.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | record.bytes[offset + i];
    return static_cast<int32_t>(v);
}

void SetRecordInt32(MeasurementRecord& record, std::size_t offset, int32_t value)
{
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        record.bytes[offset + i] = static_cast<unsigned char>(v >> (8 * i));
}

void InitMeasurementRecordWith(MeasurementRecord& r, const unsigned char first[16],
                               const unsigned char second[16], const RecordTime& t)
{
    // Clearing first is what leaves every unnamed byte 0. It also ends the 8-byte name, which is
    // copied without its terminator.
    r.bytes.fill(0);
    PutInt32s(r, kFlagWordsOffset, {0, 1});
    PutBytes(r, kFlagBytesOffset, {1, 0, 0, 1});
    PutInt32s(r, kOrderGroupOffset, {1, 2, 3});
    PutInt32s(r, kMeasureKindOffset, {4, 255, 255});
    PutBytes(r, kSwitchBytesOffset, {1, 0, 0, 0, 1, 1});
    FillCriterionTable(r, kFirstCriterionTableOffset);
    // The first table ends at 1204 + 33 x 28 = 2128, exactly where the second starts.
    FillCriterionTable(r, kSecondCriterionTableOffset);
    PutBytes(r, kLateFlagOffset, {1});
    PutBytes(r, kTableFlagsOffset, {1, 1});
    std::memcpy(&r.bytes[kRecordNameOffset], "Standard", 8);
    static_assert(8 < kRecordNameSize, "the name fits its field");
    std::memcpy(&r.bytes[kFirstIdentifierOffset], first, kIdentifierSize);
    std::memcpy(&r.bytes[kSecondIdentifierOffset], second, kIdentifierSize);
    std::memcpy(&r.bytes[kSecondIdentifierCopyOffset], second, kIdentifierSize);
    // Hour and minute go in twice, as the last two of the eight words.
    const uint16_t stamp[8] = {t.year, t.month, t.day, t.hour, t.minute, t.second, t.hour, t.minute};
    for (int i = 0; i < 8; ++i)
        PutUInt16(r, kTimeStampOffset + 2 * i, stamp[i]);
}
