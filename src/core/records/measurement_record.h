// The request record sent with every measurement: a fixed block of 45 056 bytes,
// little-endian. Its whole layout is here.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t kMeasurementRecordSize = 45056;
constexpr int kMeasureCommandCode = 149;

// Byte offsets. Every byte not named here is 0.
constexpr std::size_t kRecordNameOffset = 2;   // "Standard", a text of up to 64 bytes
constexpr std::size_t kRecordNameSize = 64;
constexpr std::size_t kIdentifierSize = 16;
constexpr std::size_t kFirstIdentifierOffset = 66;
constexpr std::size_t kSecondIdentifierOffset = 82;
constexpr std::size_t kSecondIdentifierCopyOffset = 98;
constexpr std::size_t kTimeStampOffset = 114;   // eight uint16: year to second, then hour, minute

// The flags and groups the instrument expects, named by where they stand: it keeps to itself
// what it reads in them, and the driver only ever changes the measure kind.
constexpr std::size_t kFlagWordsOffset = 1092;     // int32 0, 1
constexpr std::size_t kFlagBytesOffset = 1100;     // bytes 1, 0, 0, 1
constexpr std::size_t kOrderGroupOffset = 1108;    // int32 1, 2, 3
constexpr std::size_t kMeasureKindOffset = 1120;   // int32 4, 255, 255; DoGetMeasure sets 4 again
constexpr std::size_t kSwitchBytesOffset = 1155;   // bytes 1, 0, 0, 0, 1, 1
constexpr std::size_t kTableFlagsOffset = 1200;    // bytes 1, 1, just before the criterion tables
constexpr std::size_t kLateFlagOffset = 10594;     // byte 1, after the tables

// Two tables of 33 criterion entries of 28 bytes: a flag word, then six floats.
constexpr std::size_t kFirstCriterionTableOffset = 1204;
constexpr std::size_t kSecondCriterionTableOffset = 2128;
constexpr std::size_t kCriterionEntrySize = 28;
constexpr int kCriterionEntries = 33;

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
