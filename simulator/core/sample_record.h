#pragma once
// The instrument's binary records: the measurement request it receives and the sample
// record it answers with. Offsets are bytes, values little-endian.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace record {

constexpr uint32_t kMeasureCommand = 149;
constexpr size_t kRequestSize = 45056;
constexpr size_t kRequestNameOffset = 2;
constexpr size_t kRequestNameSize = 64;
constexpr size_t kRequestModeOffset = 1120;
constexpr int32_t kRequestMode = 4;

constexpr size_t kSampleSize = 32768;
constexpr size_t kSampleNameOffset = 2;
constexpr size_t kSampleNameSize = 64;
constexpr int kPoints = 31;
constexpr int kSets = 2;  // set 0 specular included, set 1 specular excluded

constexpr size_t ReflectanceOffset(int set) { return 1520 + 136 * static_cast<size_t>(set); }
constexpr size_t LOffset(int set) { return 11124 + 3564 * static_cast<size_t>(set); }
constexpr size_t AOffset(int set) { return 11128 + 3564 * static_cast<size_t>(set); }
constexpr size_t BOffset(int set) { return 11132 + 3564 * static_cast<size_t>(set); }
constexpr size_t GlossOffset(int set) { return 11300 + 3564 * static_cast<size_t>(set); }

constexpr size_t kErrorReplySize = 8;

// Instrument error codes the simulator answers with.
constexpr uint32_t kErrInvalidParameter = 14;
constexpr uint32_t kErrCommandUnknown = 534;
constexpr uint32_t kErrWrongLength = 536;

struct DataSet {
    float reflectance[kPoints];
    float L, a, b;
    float gloss;
};

// 0 when the request is acceptable, otherwise the instrument error code to answer with.
uint32_t ValidateRequest(const uint8_t* request, size_t size);
std::string RequestName(const uint8_t* request, size_t size);

std::vector<uint8_t> BuildSampleRecord(const std::string& name, const DataSet sets[kSets]);
DataSet ReadDataSet(const uint8_t* sample, int set);
std::string ReadSampleName(const uint8_t* sample);

std::vector<uint8_t> BuildErrorReply(uint32_t code);

void PutFloat(uint8_t* at, float value);
float GetFloat(const uint8_t* at);
int32_t GetInt32(const uint8_t* at);

}  // namespace record
