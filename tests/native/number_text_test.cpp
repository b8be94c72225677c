// Numbers written into and read from dialog controls.
#include <gtest/gtest.h>

#include "core/ui/number_text.h"

#include <cfloat>
#include <cstring>
#include <string>

namespace {

// Formats into a buffer of kFixedTextMax + 1 characters, so the longest result and its terminator
// both fit, and returns the text as a string.
std::string Fixed(int decimals, float value)
{
    char text[kFixedTextMax + 1];
    FormatFixed(text, sizeof text, decimals, value);
    return text;
}

} // namespace

TEST(FormatFixed, WritesSevenWideWithDecimals)
{
    // The cases show the rules: the text is right-aligned in seven characters, and longer results
    // simply grow. Decimals are held to 0..9, so -1 behaves like 0 and 12 behaves like 9. Rounding
    // is not always upward: 95.5 with no decimals gives 96, but 2.5 gives 2.
    struct { float value; int decimals; const char* text; } cases[] = {
        {95.5f, 3, " 95.500"},     {100.0f, 3, "100.000"},      {0.5f, 3, "  0.500"},
        {95.5f, 0, "     96"},     {2.5f, 0, "      2"},        {0.25f, 9, "0.250000000"},
        {-3.5f, 1, "   -3.5"},     {1234567.0f, 2, "1234567.00"}, {0.0f, 3, "  0.000"},
        {95.5f, -1, "     96"},    {0.25f, 12, "0.250000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, Fixed(c.decimals, c.value)) << c.value << " with " << c.decimals;
}

TEST(FormatFixed, LongestResultIsCutToItsLimit)
{
    // FLT_MAX has 39 integer digits, and nine decimals would take the text past the limit. The
    // result is therefore cut to exactly kFixedTextMax characters, and the integer digits survive
    // whole.
    std::string text = Fixed(9, FLT_MAX);
    EXPECT_EQ(kFixedTextMax, text.size());
    EXPECT_EQ("340282346638528859811704183484516925440", text.substr(0, 39));
}

TEST(FormatFixed, NeverWritesBeyondTheGivenBuffer)
{
    char buffer[8];
    // Filling the buffer with '#' makes any byte written past the size given to FormatFixed
    // visible.
    std::memset(buffer, '#', sizeof buffer);
    // A size of 5 leaves room for four characters and the terminator, so " 95.500" becomes " 95."
    // and buffer[5] keeps its '#'.
    FormatFixed(buffer, 5, 3, 95.5f);
    EXPECT_STREQ(" 95.", buffer);
    EXPECT_EQ('#', buffer[5]);
    // A size of 1 only has room for the terminator, so the result is empty.
    FormatFixed(buffer, 1, 3, 95.5f);
    EXPECT_STREQ("", buffer);
}

TEST(ReadFloatText, FollowsAtofOnElevenCharacters)
{
    // Only the first eleven characters are read, and they are read as atof would. Eleven blanks
    // therefore push the 7 out of reach and give 0, while ten blanks still reach 42. The number
    // "1234567890123" keeps its first eleven digits, 12345678901, and "12,5" stops at the comma.
    struct { const char* text; float value; } cases[] = {
        {"abc", 0.0f},         {"12,5", 12.0f},        {"  95.500", 95.5f},     {"", 0.0f},
        {"-0.25xyz", -0.25f},  {"1e2", 100.0f},        {"100.000", 100.0f},
        {"1234567890123", 12345678901.0f},             {"0.0000000001", 0.0f},  {"           7", 0.0f},
        {"         42", 42.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, ReadFloatText(c.text)) << c.text;
    // A null pointer reads as 0 rather than failing.
    EXPECT_EQ(0.0f, ReadFloatText(nullptr));
}
