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
        s.reflectancePercent[i] = FloatAt(record, 1520 + 136 * set + 4 * i);
    std::size_t colour = 11124 + 3564 * static_cast<std::size_t>(set);
    s.L = FloatAt(record, colour);
    s.a = FloatAt(record, colour + 4);
    s.b = FloatAt(record, colour + 8);
    s.gloss = FloatAt(record, 11300 + 3564 * static_cast<std::size_t>(set));
    return s;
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
