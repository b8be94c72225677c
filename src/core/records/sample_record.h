// Reading the sample record the instrument answers a measurement with.
#pragma once
#include <cstddef>

constexpr std::size_t kSampleReplySize = 32768;
constexpr std::size_t kErrorReplySize = 8;
constexpr int kSamplePoints = 31;

// One data set: 0 with the specular component included, 1 excluded.
struct SampleSet {
    float reflectancePercent[kSamplePoints];
    float L, a, b;
    float gloss;
};

// Data set `set` of a 32 768-byte sample record.
SampleSet ReadSampleSet(const unsigned char* record, int set);

// The code of an error reply (its first 32-bit word).
int ErrorReplyCode(const unsigned char* reply);

// Data set of a measurement: 45/0 instruments use set 0; d/8 instruments set 1 with the
// specular component excluded and set 0 with it included.
int DataSetFor(bool geometry45, int specular);
