// libFuzzer target for the driver's text and record readers: the first byte picks the
// reader, the rest is its input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/instrument/instrument_events.h"
#include "core/log/log_line.h"
#include "core/records/sample_record.h"
#include "core/records/xml_value.h"
#include "core/settings/settings_list.h"
#include "core/ui/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no selector byte, so returning here keeps data[0] and size - 1 from being
    // read or underflowing.
    if (size == 0)
        return 0;
    // The reader's input is the bytes after the selector, held in a std::string so that c_str()
    // gives each reader a terminated text even when the fuzzed bytes hold no zero.
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 6) {
    case 0: {
        char out[128];
        // The searched name is the text's first quarter, e.g. 4 of 17 bytes, so it can match a tag
        // in the text.
        std::string name = text.substr(0, text.size() / 4);
        FindXmlValue(text.c_str(), name.c_str(), out, sizeof out);
        // An output size of 1 leaves room for the terminator alone.
        FindXmlValue(text.c_str(), "SerialNumber", out, 1);
        break;
    }
    case 1: {
        float values[148] = {0};
        ParseSettingsList(text.c_str(), values, 148);
        break;
    }
    case 2:
        ParseLogLevel(text.c_str());
        break;
    case 3:
        ReadFloatText(text.c_str());
        break;
    case 4: {
        std::vector<unsigned char> record(kSampleRecordSize, 0);
        // At most kSampleRecordSize bytes are copied; a shorter text leaves the rest of the record
        // zero.
        std::copy(text.begin(), text.end() < text.begin() + kSampleRecordSize ? text.end() : text.begin() + kSampleRecordSize,
                  record.begin());
        ReadSampleSet(record.data(), data[0] & 1);
        // The length passed never exceeds the record's size.
        SampleName(record.data(), text.size() < record.size() ? text.size() : record.size());
        break;
    }
    default:
        // Reached when the selector is 5 modulo 6, e.g. 5, 11 or 255.
        FormatLogLine(text.c_str(), data[0], text.c_str());
        break;
    }
    return 0;
}
