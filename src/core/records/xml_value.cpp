/*
 * Extracts one attribute value from XML text by plain substring search, with no parsing.
 */
#include "core/records/xml_value.h"

#include <cstring>
#include <string>

char* FindXmlValue(const char* xml, const char* name, char* out, std::size_t outSize)
{
    if (!out || outSize == 0)
        return out;
    std::memset(out, 0, outSize);
    if (!xml || !name)
        return out;
    // The quotes in the pattern keep Name="Res" from matching Name="Result".
    std::string pattern = std::string("Name=\"") + name + "\"";
    const char* at = std::strstr(xml, pattern.c_str());
    if (!at)
        return out;
    // Searched from the name onward, so when that element has no Value, the next element's value
    // is taken.
    const char* value = std::strstr(at, "Value=\"");
    if (!value)
        return out;
    value += 7;
    std::size_t n = 0;
    while (n < outSize - 1 && value[n] && value[n] != '"' && value[n] != '/' && value[n] != '>') {
        out[n] = value[n];
        ++n;
    }
    return out;
}
