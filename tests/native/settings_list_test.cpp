// The list values of the settings file: formatting and strtok-style reading.
#include <gtest/gtest.h>
#include "core/settings/settings_list.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A whole list of kSettingsListItems elements, 148 per these tests, each set to the given value.
std::vector<float> Filled(float value) { return std::vector<float>(kSettingsListItems, value); }

// Puts the separator only between items, never at either end.
std::string Repeat(const std::string& item, std::size_t times, const char* separator = ",")
{
    std::string list;
    for (std::size_t i = 0; i < times; ++i)
        list += (i ? separator : "") + item;
    return list;
}

} // namespace

TEST(SettingsListFormat, ZerosGive148ItemsAnd147Commas)
{
    auto zeros = Filled(0.0f);
    std::string list = FormatSettingsList(zeros.data(), zeros.size());
    EXPECT_EQ(Repeat("0.000", 148), list);
    EXPECT_EQ(147, std::count(list.begin(), list.end(), ','));
}

TEST(SettingsListFormat, EachItemIsThreeDecimals)
{
    // Each item is rounded to three decimals, not cut off: 99.9996 becomes 100.000 and 0.0005f
    // becomes 0.001. Large values keep every integer digit.
    struct { float value; const char* text; } cases[] = {
        {1.0f, "1.000"}, {0.12345f, "0.123"}, {-2.5f, "-2.500"}, {99.9996f, "100.000"},
        {123456.0f, "123456.000"}, {0.0005f, "0.001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatSettingsList(&c.value, 1)) << c.value;
}

TEST(SettingsListFormat, ItemsKeepTheirOrderWithoutBlanks)
{
    float values[] = {1.0f, 2.25f, -3.0f};
    EXPECT_EQ("1.000,2.250,-3.000", FormatSettingsList(values, 3));
}

TEST(SettingsListFormat, LargestFloatsStayWithinTheValueLimit)
{
    // Each -3.4e38 prints all 39 integer digits, with the sign and the decimals. Even so, the 148
    // items and their commas stay under kSettingsListMaxBytes.
    auto huge = Filled(-3.4e38f);
    std::string list = FormatSettingsList(huge.data(), huge.size());
    EXPECT_LT(list.size(), kSettingsListMaxBytes);
    EXPECT_EQ(147, std::count(list.begin(), list.end(), ','));
}

TEST(SettingsListParse, ItemsFillElementsFromTheFirst)
{
    struct {
        const char* text;
        std::size_t stored;
        // The items are read into elements from the first one onward, and the return value counts
        // the elements stored. Empty items are skipped, as strtok skips them, and elements after
        // the last one stored keep their 7. Only the comma separates items, so "1;2;3" is one item
        // read as 1.
        std::vector<float> expectedHead;   // the first elements after parsing
    } cases[] = {
        {"1.5,2.5,3.5", 3, {1.5f, 2.5f, 3.5f, 7.0f}},
        {",,1,,,2,", 2, {1.0f, 2.0f, 7.0f}},          // empty items are skipped
        {"", 0, {7.0f, 7.0f}},
        {",,,", 0, {7.0f}},
        {"abc,2x,  4.25,-1e2", 4, {0.0f, 2.0f, 4.25f, -100.0f, 7.0f}},   // atof of each item
        {"1;2;3", 1, {1.0f, 7.0f}},
    };
    for (const auto& c : cases) {
        // The 7 marks every element the parse leaves alone.
        auto values = Filled(7.0f);
        EXPECT_EQ(c.stored, ParseSettingsList(c.text, values.data(), values.size())) << c.text;
        for (std::size_t i = 0; i < c.expectedHead.size(); ++i)
            EXPECT_FLOAT_EQ(c.expectedHead[i], values[i]) << c.text << " element " << i;
    }
}

TEST(SettingsListParse, TenItemsChangeOnlyTheFirstTen)
{
    auto values = Filled(7.0f);
    EXPECT_EQ(10u, ParseSettingsList(Repeat("0.5", 10).c_str(), values.data(), values.size()));
    EXPECT_EQ(10, std::count(values.begin(), values.end(), 0.5f));
    EXPECT_EQ(138, std::count(values.begin() + 10, values.end(), 7.0f));
}

TEST(SettingsListParse, ItemsBeyondTheCapacityAreIgnored)
{
    // The parse is told the capacity is 148, and two extra elements past it show whether it writes
    // beyond that count.
    std::vector<float> values(kSettingsListItems + 2, 7.0f);   // two guard elements
    std::string list = Repeat("1", 500);
    EXPECT_EQ(kSettingsListItems, ParseSettingsList(list.c_str(), values.data(), kSettingsListItems));
    EXPECT_EQ(148, std::count(values.begin(), values.begin() + 148, 1.0f));
    EXPECT_FLOAT_EQ(7.0f, values[148]);
    EXPECT_FLOAT_EQ(7.0f, values[149]);
}

TEST(SettingsListParse, ItemsThatAreNoSaneNumberReadAsZero)
{
    // Items out of float range, NaN, infinity, and values such as 1000.5 or -2e3 are stored as 0
    // and counted as rejected. The cases accept 1000 and -999.9. An underflow such as 1e-999 gives
    // 0 without being rejected.
    struct { const char* text; float value; std::size_t rejected; } cases[] = {
        {"1e999", 0.0f, 1}, {"-1e999", 0.0f, 1}, {"nan", 0.0f, 1}, {"-nan", 0.0f, 1},
        {"inf", 0.0f, 1}, {"-infinity", 0.0f, 1}, {"1000.5", 0.0f, 1}, {"-2e3", 0.0f, 1},
        {"1e-999", 0.0f, 0}, {"1000", 1000.0f, 0}, {"-999.9", -999.9f, 0}, {"89.770", 89.77f, 0},
    };
    for (const auto& c : cases) {
        float value = 7.0f;
        // Starting at 99 and expecting 0 or 1 shows that the parse sets the rejected count rather
        // than adding to it.
        std::size_t rejected = 99;
        EXPECT_EQ(1u, ParseSettingsList(c.text, &value, 1, &rejected)) << c.text;
        EXPECT_FLOAT_EQ(c.value, value) << c.text;
        EXPECT_EQ(c.rejected, rejected) << c.text;
    }
}

TEST(SettingsListParse, RejectedItemsAreCountedAndTheOthersKept)
{
    float values[5] = {7, 7, 7, 7, 7};
    std::size_t rejected = 0;
    // Four items go into five elements: rejected items still count as stored and take the value 0,
    // while the fifth element keeps its 7.
    EXPECT_EQ(4u, ParseSettingsList("1.5,nan,2.5,inf", values, 5, &rejected));
    EXPECT_EQ(2u, rejected);
    EXPECT_FLOAT_EQ(1.5f, values[0]);
    EXPECT_FLOAT_EQ(0.0f, values[1]);
    EXPECT_FLOAT_EQ(2.5f, values[2]);
    EXPECT_FLOAT_EQ(0.0f, values[3]);
    EXPECT_FLOAT_EQ(7.0f, values[4]);
}

TEST(SettingsListParse, OneHugeItemIsReadWhole)
{
    float value = 7.0f;
    std::size_t rejected = 0;
    // An item longer than kSettingsListMaxBytes is read whole, never split into several items. It
    // is far outside the accepted range, so it reads as 0 and is rejected.
    std::string item = "1" + std::string(kSettingsListMaxBytes, '0');
    EXPECT_EQ(1u, ParseSettingsList(item.c_str(), &value, 1, &rejected));
    EXPECT_FLOAT_EQ(0.0f, value);
    EXPECT_EQ(1u, rejected);
}

TEST(SettingsListParse, NullTextChangesNothing)
{
    float value = 7.0f;
    // The rejected count is optional, and a null text stores nothing and returns 0.
    EXPECT_EQ(0u, ParseSettingsList(nullptr, &value, 1));
    EXPECT_FLOAT_EQ(7.0f, value);
}

TEST(SettingsListRoundTrip, FormattedListReadsBackToThreeDecimals)
{
    std::vector<float> written(kSettingsListItems);
    for (std::size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<float>(i) * 0.731f - 20.0f;
    std::string list = FormatSettingsList(written.data(), written.size());
    auto read = Filled(0.0f);
    EXPECT_EQ(kSettingsListItems, ParseSettingsList(list.c_str(), read.data(), read.size()));
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_NEAR(written[i], read[i], 0.0005) << i;
}
