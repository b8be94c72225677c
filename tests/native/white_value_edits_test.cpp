// The decisions of the absolute white values dialog.
#include <gtest/gtest.h>

#include "core/ui/number_text.h"
#include "core/white/white_value_edits.h"

#include <cmath>

// Ids start at 23360 and step by 10 per index, so index 39 is 23750. WhiteEditIndex reverses this
// and returns -1 for ids between steps or outside the 40 slots.
TEST(WhiteValueEdits, EditIdsOfTheFortyWavelengths)
{
    EXPECT_EQ(23360, WhiteEditId(0));
    EXPECT_EQ(23560, WhiteEditId(20));
    EXPECT_EQ(23750, WhiteEditId(39));
    struct {
        int id;
        int index;
    } cases[] = {
        {23360, 0}, {23370, 1}, {23750, 39}, {23365, -1}, {23350, -1}, {23760, -1}, {23777, -1}, {1, -1}, {-23360, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.index, WhiteEditIndex(c.id)) << c.id;
}

TEST(WhiteValueEdits, RangeAsTheOperatorTypesIt)
{
    // Accepted values run from 0.23 to 120 inclusive, so 0.2299 and 120.001 fall outside.
    // Unreadable text, "nan", "1e39" and negative numbers are refused.
    struct {
        const char* text;
        bool inRange;
    } cases[] = {
        {"0.23", true},    {"120.0", true},  {"120", true},   {"89.123", true},  {"0.2", false},
        {"0.1", false},    {"130", false},   {"120.001", false}, {"0.2299", false}, {"abc", false},
        {"-5", false},     {"1e39", false},  {"nan", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.inRange, WhiteValueInRange(ReadFloatText(c.text))) << c.text;
    EXPECT_FALSE(WhiteValueInRange(NAN));
    EXPECT_FALSE(WhiteValueInRange(INFINITY));
}

// The index of the first offending value is returned: 3 here, although index 4 also fails. A count
// of 3 stops before either bad value and gives -1.
TEST(WhiteValueEdits, FirstValueOutOfRange)
{
    float values[5] = {50.0f, 60.0f, 70.0f, 80.0f, 90.0f};
    EXPECT_EQ(-1, FirstWhiteValueOutOfRange(values, 5));
    values[3] = 130.0f;
    values[4] = 0.1f;
    EXPECT_EQ(3, FirstWhiteValueOutOfRange(values, 5));
    EXPECT_EQ(-1, FirstWhiteValueOutOfRange(values, 3));
}

// Values are compared exactly, so a change of 0.001 counts. A NaN makes arrays differ even from
// themselves.
TEST(WhiteValueEdits, ChangedWhenAnyValueDiffers)
{
    float before[3] = {80.0f, 85.0f, 90.0f};
    float same[3] = {80.0f, 85.0f, 90.0f};
    float other[3] = {80.0f, 85.001f, 90.0f};
    float notANumber[3] = {80.0f, 85.0f, NAN};
    EXPECT_FALSE(WhiteValuesDiffer(before, same, 3));
    EXPECT_TRUE(WhiteValuesDiffer(before, other, 3));
    EXPECT_TRUE(WhiteValuesDiffer(before, notANumber, 3));
    EXPECT_TRUE(WhiteValuesDiffer(notANumber, notANumber, 3));
}
