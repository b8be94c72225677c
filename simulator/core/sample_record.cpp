/*
 * Packs and unpacks the instrument's binary records by byte offset: ValidateRequest checks a
 * measurement request, BuildSampleRecord writes a zero-filled sample record holding two data sets,
 * ReadDataSet and ReadSampleName read one back, and BuildErrorReply makes the short error answer.
 * Floats and integers go through memcpy, so no offset has to be aligned.
 */
#include "sample_record.h"

#include <cstring>

namespace record {

void PutFloat(uint8_t* at, float value)
{
    std::memcpy(at, &value, sizeof value);
}

float GetFloat(const uint8_t* at)
{
    float value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

int32_t GetInt32(const uint8_t* at)
{
    int32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The name field is a zero-terminated text; a name without terminator inside its
// field is taken only up to the field's end.
static std::string BoundedText(const uint8_t* at, size_t fieldSize)
{
    size_t n = 0;
    while (n < fieldSize && at[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(at), n);
}

uint32_t ValidateRequest(const uint8_t* request, size_t size)
{
    // Length is checked first, so a short buffer gets the length error and the name and mode reads
    // never run past its end.
    if (request == nullptr || size != kRequestSize)
        return kErrWrongLength;
    // The name must be exactly "Standard"; bytes after its terminator are ignored.
    if (RequestName(request, size) != "Standard")
        return kErrInvalidParameter;
    if (GetInt32(request + kRequestModeOffset) != kRequestMode)
        return kErrInvalidParameter;
    return 0;
}

std::string RequestName(const uint8_t* request, size_t size)
{
    if (request == nullptr || size < kRequestNameOffset + kRequestNameSize)
        return std::string();
    return BoundedText(request + kRequestNameOffset, kRequestNameSize);
}

std::vector<uint8_t> BuildSampleRecord(const std::string& name, const DataSet sets[kSets])
{
    std::vector<uint8_t> out(kSampleSize, 0);
    // At most 63 bytes of the name are copied, so the zero-filled buffer keeps a terminator inside
    // the 64-byte field; a 70-character name keeps its first 63.
    size_t n = name.size() < kSampleNameSize - 1 ? name.size() : kSampleNameSize - 1;
    std::memcpy(out.data() + kSampleNameOffset, name.data(), n);
    // Set 1 lies one stride after set 0: its reflectance starts at 1656 and its L at 14688; 31
    // floats take 124 of the 136-byte stride.
    for (int s = 0; s < kSets; ++s) {
        for (int i = 0; i < kPoints; ++i)
            PutFloat(out.data() + ReflectanceOffset(s) + 4 * static_cast<size_t>(i), sets[s].reflectance[i]);
        PutFloat(out.data() + LOffset(s), sets[s].L);
        PutFloat(out.data() + AOffset(s), sets[s].a);
        PutFloat(out.data() + BOffset(s), sets[s].b);
        PutFloat(out.data() + GlossOffset(s), sets[s].gloss);
    }
    return out;
}

DataSet ReadDataSet(const uint8_t* sample, int set)
{
    DataSet d{};
    for (int i = 0; i < kPoints; ++i)
        d.reflectance[i] = GetFloat(sample + ReflectanceOffset(set) + 4 * static_cast<size_t>(i));
    d.L = GetFloat(sample + LOffset(set));
    d.a = GetFloat(sample + AOffset(set));
    d.b = GetFloat(sample + BOffset(set));
    d.gloss = GetFloat(sample + GlossOffset(set));
    return d;
}

std::string ReadSampleName(const uint8_t* sample)
{
    return BoundedText(sample + kSampleNameOffset, kSampleNameSize);
}

std::vector<uint8_t> BuildErrorReply(uint32_t code)
{
    std::vector<uint8_t> out(kErrorReplySize, 0);
    // Low byte first: code 536 gives the hex bytes 18 02 00 00, and the last four bytes stay zero.
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(code >> (8 * i));
    return out;
}

}  // namespace record
