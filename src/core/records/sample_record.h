// The sample record the instrument answers a measurement with, and which some instrument
// events carry: 32 768 bytes, little-endian, two data sets. Its whole layout is here.
#pragma once
#include <cstddef>
#include <string>

constexpr std::size_t kSampleRecordSize = 32768;
// A reply of this size is no sample record but an error: its first 32-bit word is the code.
constexpr std::size_t kErrorReplySize = 8;
constexpr int kSamplePoints = 31;   // reflectance values per data set, 400 to 700 nm

// Byte offsets. Set 0 holds the values with the specular component included, set 1
// without; each value is a 32-bit float.
constexpr std::size_t kSampleNameOffset = 2;   // the sample's name, a text of up to 64 bytes
constexpr std::size_t kSampleReflectanceOffset = 1520;   // 31 values in percent
constexpr std::size_t kSampleReflectanceSetStride = 136;
constexpr std::size_t kSampleColourOffset = 11124;   // L, a, b one after the other
constexpr std::size_t kSampleGlossOffset = 11300;
constexpr std::size_t kSampleColourSetStride = 3564;   // from set 0's L, a, b and gloss to set 1's

constexpr std::size_t SampleReflectanceOffset(int set, int index)
{
    return kSampleReflectanceOffset + kSampleReflectanceSetStride * static_cast<std::size_t>(set) +
           4 * static_cast<std::size_t>(index);
}

// One data set.
struct SampleSet {
    float reflectancePercent[kSamplePoints];
    float L, a, b;
    float gloss;
};

// Data set `set` (0 or 1) of a whole sample record.
SampleSet ReadSampleSet(const unsigned char* record, int set);

// Reflectance `index` (percent) of data set 0 of a whole sample record.
float SampleReflectancePercent(const unsigned char* record, int index);

// The sample's name: the text from its offset, never read beyond `length` bytes of data.
std::string SampleName(const unsigned char* data, std::size_t length);

// The code of an error reply (its first 32-bit word).
int ErrorReplyCode(const unsigned char* reply);

// Data set of a measurement: 45/0 instruments use set 0; d/8 instruments set 1 with the
// specular component excluded and set 0 with it included.
int DataSetFor(bool geometry45, int specular);
