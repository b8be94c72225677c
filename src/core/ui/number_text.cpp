/*
 * Formats and reads the numbers of the dialogs' text fields with the C library alone: a printf
 * format is patched for the decimals, and reading goes through a bounded copy to atof.
 */
#include "core/ui/number_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void FormatFixed(char* out, size_t outSize, int decimals, float value)
{
    if (!out || outSize == 0)
        return;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 9)
        decimals = 9;
    char format[] = "%7.3f";
    // Patches the precision digit: format[3] is the '3' of "%7.3f", so decimals 2 gives "%7.2f".
    format[3] = static_cast<char>('0' + decimals);
    // Wide enough for any float with nine decimals; the result is cut to its documented length.
    char number[64];
    std::snprintf(number, sizeof number, format, static_cast<double>(value));
    // Cuts to kFixedTextMax (47) first; the outSize bound then applies to what is left.
    number[kFixedTextMax] = '\0';
    size_t length = std::strlen(number);
    if (length >= outSize)
        length = outSize - 1;
    std::memcpy(out, number, length);
    out[length] = '\0';
}

float ReadFloatText(const char* text)
{
    if (!text)
        return 0.0f;
    // The zero fill and the extra byte keep head terminated even when strncpy copies all
    // kFloatTextRead characters.
    char head[kFloatTextRead + 1] = {0};
    std::strncpy(head, text, kFloatTextRead);
    return static_cast<float>(std::atof(head));
}
