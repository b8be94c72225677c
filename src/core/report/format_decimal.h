// Numbers as the printed report writes them: the digits of a value rounded to a number of
// decimals, with the decimal point put in by hand.
#pragma once
#include <string>

// The digit string of |value| rounded to `decimals` decimals, without leading zeros, and the
// position of the decimal point counted from the start of the digits (0 or below: the
// point lies before the first digit). A value that rounds to zero gives no digits and the
// exponent -decimals. `decimals` below 0 counts as 0.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};
DecimalDigits RoundToDigits(double value, int decimals);

// "-" for negative values; below an exponent of 1 "0.", as many zeros as the exponent's
// magnitude and the digits; otherwise the digits with the point after the first
// `exponent` of them. With three decimals 95.1234 gives "95.123", 0.05 "0.050" and -1.5
// "-1.500"; with 0 decimals the text ends in the point ("96.").
std::string FormatDecimal(double value, int decimals);

// The text a printed number shows: FormatDecimal, and with 0 decimals without its final point.
std::string PrintedNumberText(double value, int decimals);
