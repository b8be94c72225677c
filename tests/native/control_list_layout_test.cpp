// Where the control measurement dialog paints its list.
#include <gtest/gtest.h>

#include "core/report/control_list_layout.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Thirty-one values 0.85 + 0.002 i, which the list shows scaled by 100 with three decimals, so
// index 0 reads " 85.000" and index 30 reads " 91.000".
std::vector<float> Spectrum()
{
    std::vector<float> r(31);
    for (int i = 0; i < 31; ++i)
        r[i] = 0.85f + 0.002f * i;
    return r;
}

// Labels per column, by the column's x.
std::map<int, int> LabelsPerColumn(const std::vector<ListText>& texts)
{
    // Texts alternate label and value, so stepping by two counts only the labels.
    std::map<int, int> columns;
    for (size_t i = 0; i < texts.size(); i += 2)
        ++columns[texts[i].x];
    return columns;
}

} // namespace

// The cases expect the area less 2 × (h / 2), divided by h, with at least one row: 168 − 12 = 156
// gives 12 rows, 167 − 12 = 155 gives 11, and a zero height gives one row per pixel.
TEST(ControlListRows, FromTheAreaLessHalfALineAtTopAndBottom)
{
    struct { int h, areaHeight, rows; } cases[] = {
        {13, 12 * 13 + 12, 12}, {13, 12 * 13 + 11, 11}, {16, 300, 17}, {13, 12, 1}, {13, 0, 1}, {13, -20, 1},
        {0, 100, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rows, ControlListRows(c.h, c.areaHeight)) << c.h << " " << c.areaHeight;
}

TEST(ControlListLayout, ThirtyOnePointsInTwelveRows)
{
    const int h = 13, w = 6;
    // The area is 12 × 13 + 2 × 6 = 168 high, which gives 12 rows, so 31 points fill columns of
    // 12, 12 and 7.
    ListArea area = {3, 3, 3 + 330, 3 + 12 * h + 2 * (h / 2)};
    auto r = Spectrum();
    // 400 is the first wavelength. The cases show each later label 10 nm on, a column 18 × w
    // apart, rows h apart, and the value 9 × w right of its label.
    auto texts = ControlListLayout(h, w, area, 400, r.data(), 31);
    ASSERT_EQ(62u, texts.size());
    EXPECT_EQ((std::map<int, int>{{6, 12}, {6 + 108, 12}, {6 + 216, 7}}), LabelsPerColumn(texts));

    struct { int index, x, y; const char* label; const char* value; } cases[] = {
        {0, 6, 6, "400nm :", " 85.000"},        {1, 6, 19, "410nm :", " 85.200"},
        {11, 6, 6 + 11 * 13, "510nm :", " 87.200"}, {12, 114, 6, "520nm :", " 87.400"},
        {24, 222, 6, "640nm :", " 89.800"},     {30, 222, 6 + 6 * 13, "700nm :", " 91.000"},
    };
    for (const auto& c : cases) {
        const ListText& label = texts[2 * c.index];
        const ListText& value = texts[2 * c.index + 1];
        EXPECT_EQ(c.x, label.x) << c.index;
        EXPECT_EQ(c.y, label.y) << c.index;
        EXPECT_EQ(c.label, label.text);
        EXPECT_EQ(c.x + 9 * w, value.x) << c.index;
        EXPECT_EQ(c.y, value.y) << c.index;
        EXPECT_EQ(c.value, value.text) << c.index;
    }
}

TEST(ControlListLayout, AFrameTooSmallForALineStillGetsOneRow)
{
    const int h = 16, w = 7;
    ListArea area = {3, 3, 200, 3 + 10};
    auto r = Spectrum();
    auto texts = ControlListLayout(h, w, area, 400, r.data(), 31);
    // Too low for a single line, yet all 31 points still land in one row, each column 18 × w
    // further right.
    ASSERT_EQ(62u, texts.size());
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(3 + 3 + 18 * w * i, texts[2 * i].x) << i;
        EXPECT_EQ(8, texts[2 * i].y) << i;
    }
}

TEST(ControlListLayout, NoPointsNoTexts)
{
    ListArea area = {3, 3, 200, 200};
    // A count of zero yields no texts, even with a null value pointer.
    EXPECT_TRUE(ControlListLayout(13, 6, area, 400, nullptr, 0).empty());
}
