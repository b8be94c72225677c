/*
 * Builds JSON text incrementally. Each Begin pushes a "nothing written yet" flag for its
 * container, and every value or nested container first goes through Key, which emits the
 * separating comma and the quoted key. Begin and End calls must be balanced, since each End pops
 * the flag its Begin pushed.
 */
#include "json_writer.h"

#include <cmath>
#include <cstdio>

std::string JsonEscaped(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", c);
                out += code;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void JsonWriter::Key(const char* key)
{
    // At top level, with no container open, no comma is written. Inside a container, every element
    // after the first is preceded by one. A null key writes a bare value, as array elements need.
    if (!first_.empty()) {
        if (!first_.back())
            text_ += ",";
        first_.back() = false;
    }
    if (key)
        text_ += JsonEscaped(key) + ":";
}

JsonWriter& JsonWriter::BeginObject(const char* key)
{
    Key(key);
    text_ += "{";
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    text_ += "}";
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray(const char* key)
{
    Key(key);
    text_ += "[";
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    text_ += "]";
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Value(const char* key, const std::string& text)
{
    Key(key);
    text_ += JsonEscaped(text);
    return *this;
}

JsonWriter& JsonWriter::Value(const char* key, double number)
{
    Key(key);
    // JSON has no NaN or infinity: such a value is reported as null.
    if (!std::isfinite(number)) {
        text_ += "null";
        return *this;
    }
    char digits[40];
    // Always three decimals: 2.5 prints as 2.500, and a magnitude below 0.0005 prints as 0.000 or
    // -0.000.
    std::snprintf(digits, sizeof digits, "%.3f", number);
    text_ += digits;
    return *this;
}

JsonWriter& JsonWriter::Value(const char* key, long long number)
{
    Key(key);
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::Value(const char* key, bool flag)
{
    Key(key);
    text_ += flag ? "true" : "false";
    return *this;
}
