#include "core/records/measurement_record.h"

#include <cstring>

namespace {
constexpr std::size_t kNameOffset = 2;
constexpr std::size_t kNameSize = 64;
constexpr std::size_t kFirstIdOffset = 66;
constexpr std::size_t kSecondIdOffset = 82;
constexpr std::size_t kThirdIdOffset = 98;
constexpr std::size_t kTimeOffset = 114;
constexpr std::size_t kFirstTableOffset = 1204;
constexpr std::size_t kSecondTableOffset = 2128;
constexpr std::size_t kEntrySize = 28;
constexpr int kEntries = 33;
constexpr int kSpecialEntry = 28;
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

void FillCriterionTable(MeasurementRecord& r, std::size_t table)
{
    for (int e = 0; e < kEntries; ++e)
        for (std::size_t f = 4; f < kEntrySize; f += 4)
            PutFloat(r, table + e * kEntrySize + f, kNoValue);
    std::size_t special = table + kSpecialEntry * kEntrySize;
    PutFloat(r, special + 12, 0.7f);
    PutFloat(r, special + 16, 1.0f);
    PutFloat(r, special + 24, 0.33f);
}
} // namespace

int32_t RecordInt32(const MeasurementRecord& record, std::size_t offset)
{
    uint32_t v = 0;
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
    r.bytes.fill(0);
    SetRecordInt32(r, 1092, 0);
    SetRecordInt32(r, 1096, 1);
    r.bytes[1100] = 1;
    r.bytes[1103] = 1;
    SetRecordInt32(r, 1108, 1);
    SetRecordInt32(r, 1112, 2);
    SetRecordInt32(r, 1116, 3);
    SetRecordInt32(r, 1120, 255);
    SetRecordInt32(r, 1124, 255);
    SetRecordInt32(r, 1128, 255);
    SetRecordInt32(r, 1120, 4);
    r.bytes[1155] = 1;
    r.bytes[1159] = 1;
    r.bytes[1160] = 1;
    FillCriterionTable(r, kFirstTableOffset);
    FillCriterionTable(r, kSecondTableOffset);
    r.bytes[10594] = 1;
    r.bytes[1200] = 1;
    r.bytes[1201] = 1;
    std::memcpy(&r.bytes[kNameOffset], "Standard", 8);
    static_assert(8 < kNameSize, "the name fits its field");
    std::memcpy(&r.bytes[kFirstIdOffset], first, 16);
    std::memcpy(&r.bytes[kSecondIdOffset], second, 16);
    std::memcpy(&r.bytes[kThirdIdOffset], second, 16);
    const uint16_t stamp[8] = {t.year, t.month, t.day, t.hour, t.minute, t.second, t.hour, t.minute};
    for (int i = 0; i < 8; ++i)
        PutUInt16(r, kTimeOffset + 2 * i, stamp[i]);
}
