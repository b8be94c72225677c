// Numbers as the printed report writes them.
#include <gtest/gtest.h>

#include "core/report/format_decimal.h"

#include <cmath>
#include <limits>

TEST(FormatDecimal, RoundsAndPlacesThePoint)
{
    // Rounding happens at the given decimal, and a carry can add a digit (9.9996 gives 10.000). A
    // tiny negative value keeps its sign as "-0.000". Zero or negative decimals still leave a
    // trailing point.
    struct { double value; int decimals; const char* text; } cases[] = {
        {95.1234, 3, "95.123"},     {0.05, 3, "0.050"},        {-1.5, 3, "-1.500"},
        {100.0, 3, "100.000"},      {0.0, 3, "0.000"},         {7.0, 3, "7.000"},
        {95.12361, 3, "95.124"},    {95.9996, 3, "96.000"},    {9.9996, 3, "10.000"},
        {0.0996, 3, "0.100"},       {0.0004, 3, "0.000"},      {-0.0004, 3, "-0.000"},
        {0.0006, 3, "0.001"},       {0.0123, 3, "0.012"},      {-0.877, 3, "-0.877"},
        {3.14159, 4, "3.1416"},     {1234567.891, 2, "1234567.89"},
        {95.6, 0, "96."},           {0.3, 0, "0."},            {0.7, 0, "1."},
        {-95.6, 0, "-96."},         {12.34, -2, "12."},
        // more zeros after the point than four
        {0.000001234, 9, "0.000001234"}, {0.0000004, 6, "0.000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatDecimal(c.value, c.decimals)) << c.value << " with " << c.decimals;
}

TEST(FormatDecimal, DigitsAndExponentAsTheRuntimeConversionGivesThem)
{
    // The digits come without a point or leading zeros, and the exponent is the number of digits
    // before the point. "95123" with exponent 2 reads 95.123, "50" with exponent −1 reads 0.050,
    // and empty digits mean the value rounds to zero at that many decimals.
    struct { double value; int decimals; const char* digits; int exponent; bool negative; } cases[] = {
        {95.1234, 3, "95123", 2, false}, {0.05, 3, "50", -1, false},  {-1.5, 3, "1500", 1, true},
        {0.0004, 3, "", -3, false},      {95.6, 0, "96", 2, false},
        {0.3, 0, "", 0, false},          {1e20, 1, "1000000000000000000000", 21, false},
    };
    for (const auto& c : cases) {
        DecimalDigits d = RoundToDigits(c.value, c.decimals);
        EXPECT_EQ(c.digits, d.digits) << c.value;
        EXPECT_EQ(c.exponent, d.exponent) << c.value;
        EXPECT_EQ(c.negative, d.negative) << c.value;
    }
}

TEST(FormatDecimal, ValuesThatAreNoNumbers)
{
    // Infinities and NaN are written as lowercase words, whatever the decimals.
    EXPECT_EQ("inf", FormatDecimal(std::numeric_limits<double>::infinity(), 3));
    EXPECT_EQ("-inf", FormatDecimal(-std::numeric_limits<double>::infinity(), 3));
    EXPECT_EQ("nan", FormatDecimal(std::nan(""), 3));
}

TEST(PrintedNumberText, DropsThePointOnlyWithoutDecimals)
{
    // With decimals above zero the text matches FormatDecimal. Only a zero-decimal result loses
    // its trailing point.
    struct { double value; int decimals; const char* text; } cases[] = {
        {95.6, 0, "96"}, {0.3, 0, "0"}, {-95.6, 0, "-96"}, {95.1234, 3, "95.123"}, {0.05, 1, "0.1"},
        {std::numeric_limits<double>::infinity(), 0, "inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, PrintedNumberText(c.value, c.decimals)) << c.value << " with " << c.decimals;
}
