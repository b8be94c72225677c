/*
 * Reads values out of a sample record at the header's offsets: the reflectances and colour values
 * of a data set, the sample's name, an error reply's code, and which set a measurement uses.
 */
#include "core/records/sample_record.h"

#include <cstring>

namespace {
float FloatAt(const unsigned char* record, std::size_t offset)
{
    float v;
    std::memcpy(&v, record + offset, sizeof v);
    return v;
}
} // namespace

SampleSet ReadSampleSet(const unsigned char* record, int set)
{
    SampleSet s;
    for (int i = 0; i < kSamplePoints; ++i)
        s.reflectancePercent[i] = FloatAt(record, SampleReflectanceOffset(set, i));
    // Set 1's L is at 11124 + 3564 = 14688 and its gloss at 14864; its reflectances start at 1520
    // + 136 = 1656.
    std::size_t stride = kSampleColourSetStride * static_cast<std::size_t>(set);
    s.L = FloatAt(record, kSampleColourOffset + stride);
    s.a = FloatAt(record, kSampleColourOffset + stride + 4);
    s.b = FloatAt(record, kSampleColourOffset + stride + 8);
    s.gloss = FloatAt(record, kSampleGlossOffset + stride);
    return s;
}

float SampleReflectancePercent(const unsigned char* record, int index)
{
    return FloatAt(record, SampleReflectanceOffset(0, index));
}

std::string SampleName(const unsigned char* data, std::size_t length)
{
    // Data no longer than the name's offset holds no name; the copy stops at a zero byte or at the
    // end of the data.
    if (!data || length <= kSampleNameOffset)
        return std::string();
    const char* name = reinterpret_cast<const char*>(data + kSampleNameOffset);
    std::size_t limit = length - kSampleNameOffset;
    std::size_t n = 0;
    while (n < limit && name[n])
        ++n;
    return std::string(name, n);
}

int ErrorReplyCode(const unsigned char* reply)
{
    int code;
    std::memcpy(&code, reply, sizeof code);
    return code;
}

int DataSetFor(bool geometry45, int specular)
{
    if (geometry45)
        return 0;
    return specular == 0 ? 1 : 0;
}
