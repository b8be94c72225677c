/*
 * Turns a double into the report's decimal text. RoundToDigits has the C runtime print |value|
 * with a fixed number of decimals, then reads back the significant digits and where the point
 * falls among them. FormatDecimal handles NaN and infinities itself and rebuilds the text from
 * those digits. PrintedNumberText only trims the lone point that zero decimals leave behind.
 */
#include "core/report/format_decimal.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// More decimals than a double carries never change the digits that matter.
const int kMostDecimals = 40;

} // namespace

DecimalDigits RoundToDigits(double value, int decimals)
{
    // Clamping to 0..kMostDecimals bounds both the buffer size and how far the exponent can drop.
    if (decimals < 0)
        decimals = 0;
    if (decimals > kMostDecimals)
        decimals = kMostDecimals;
    DecimalDigits result;
    result.negative = value < 0;

    // "%.*f" rounds the exact binary value, as the runtime's own conversion does.
    int length = std::snprintf(nullptr, 0, "%.*f", decimals, std::fabs(value));
    // The size includes one byte for the terminator that the second snprintf writes; the loop
    // reads only `length` characters.
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), "%.*f", decimals, std::fabs(value));

    bool beforePoint = true;
    // Trace for 0.05 with 3 decimals: the text is "0.050". The zero before the point is skipped,
    // the zero after it takes the exponent to -1, and "50" is kept. For 95.1234 the text is
    // "95.123", giving digits "95123" and exponent 2.
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (c == '.') {
            beforePoint = false;
            continue;
        }
        if (result.digits.empty() && c == '0') {
            if (!beforePoint)
                --result.exponent;   // a zero right after the point moves the first digit right
            continue;
        }
        result.digits += c;
        if (beforePoint)
            ++result.exponent;
    }
    // A value that rounds to zero ("0.000") keeps no digits. Pinning the exponent to -decimals
    // makes FormatDecimal print "0." followed by that many zeros.
    if (result.digits.empty())
        result.exponent = -decimals;
    return result;
}

std::string FormatDecimal(double value, int decimals)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    DecimalDigits d = RoundToDigits(value, decimals);
    std::string text = d.negative ? "-" : "";
    // Digits "50" with exponent -1 become "0." + "0" + "50" = "0.050".
    if (d.exponent < 1)
        return text + "0." + std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
    size_t integerDigits = static_cast<size_t>(d.exponent);
    // Keeps the substr calls within the digit string.
    if (integerDigits > d.digits.size())
        integerDigits = d.digits.size();
    return text + d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
}

std::string PrintedNumberText(double value, int decimals)
{
    std::string text = FormatDecimal(value, decimals);
    // With 0 decimals FormatDecimal gives "96." or "0.", and this makes them "96" and "0".
    if (decimals <= 0 && !text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}
