// The request record sent with every measurement: a fixed block of 45 056 bytes.
#pragma once
#include <array>
#include <cstdint>

constexpr std::size_t kMeasurementRecordSize = 45056;
constexpr int kMeasureCommandCode = 149;

struct MeasurementRecord {
    std::array<unsigned char, kMeasurementRecordSize> bytes;
};

// Local calendar time of the record's stamp.
struct RecordTime {
    uint16_t year, month, day, hour, minute, second;
};

// Fills the record with its defaults, the two identifiers (the second also in the third
// place) and the time stamp.
void InitMeasurementRecordWith(MeasurementRecord& record, const unsigned char first[16],
                               const unsigned char second[16], const RecordTime& time);

// Reads and writes the little-endian int32 at a byte offset.
int32_t RecordInt32(const MeasurementRecord& record, std::size_t offset);
void SetRecordInt32(MeasurementRecord& record, std::size_t offset, int32_t value);

constexpr std::size_t kMeasureKindOffset = 1120;   // DoGetMeasure sets 4 here
