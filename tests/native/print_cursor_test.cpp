// Where printed text lands: automatic steps, line splitting, page breaks.
#include <gtest/gtest.h>

#include "core/report/print_cursor.h"

#include <string>
#include <vector>

namespace {

// Passed to every cursor; a line steps down by kH, and each character moves X right by kW.
const int kH = 41;   // line height
const int kW = 21;   // character width

// An A4 page: 2100 x 2970, so 2670 printable below the top.
PrintCursor A4()
{
    return PrintCursor(2100, 2970, kH, kW);
}

// Keeps only the text of each placed line, so whole splits can be compared at once.
std::vector<std::string> Texts(const std::vector<PlacedLine>& lines)
{
    std::vector<std::string> texts;
    for (const auto& l : lines)
        texts.push_back(l.text);
    return texts;
}

} // namespace

TEST(PrintCursor, AutomaticStepFromTheLastLine)
{
    PrintCursor c = A4();
    // SetAutoAdvance(dx, dy): a later Place with y 0 goes dy below the last line's y, and one with
    // x 0 goes dx right of the cursor's X.
    c.SetAutoAdvance(0, kH);
    c.Place("first", 200, -400, false);
    auto lines = c.Place("second", 200, 0, false);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(-400 - kH, lines[0].y);
    EXPECT_EQ(200, lines[0].x);
    EXPECT_EQ(-400 - kH, c.Y());
}

TEST(PrintCursor, XZeroContinuesRightOfTheLastText)
{
    PrintCursor c = A4();
    // With a dx of 10, "abc" ends at X = 300 + 3 * 21 = 363, so "de" with x 0 starts at 373.
    c.SetAutoAdvance(10, 0);
    c.Place("abc", 300, -500, false);
    EXPECT_EQ(300 + 3 * kW, c.X());
    auto lines = c.Place("de", 0, 0, false);
    EXPECT_EQ(300 + 3 * kW + 10, lines[0].x);
    EXPECT_EQ(-500, lines[0].y);   // dy 0: the same line
}

TEST(PrintCursor, LineFeedsMakeLinesOneBelowTheOther)
{
    PrintCursor c = A4();
    // Both "\n" and "\r\n" break lines, and leading blanks and tabs are dropped. Each part goes
    // one line height below the one before. X ends right of the longest part, which is "three" at
    // 5 * kW.
    auto lines = c.Place("one\n  two\r\n\tthree", 200, -600, false);
    ASSERT_EQ(3u, lines.size());   // two line feeds: two extra lines
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), Texts(lines));
    EXPECT_EQ(-600, lines[0].y);
    EXPECT_EQ(-600 - kH, lines[1].y);
    EXPECT_EQ(-600 - 2 * kH, lines[2].y);
    for (const auto& l : lines)
        EXPECT_EQ(200, l.x);
    EXPECT_EQ(-600 - 2 * kH, c.Y());
    EXPECT_EQ(200 + 5 * kW, c.X());   // the longest part, "three"
}

TEST(PrintCursor, NumbersKeepTheirLeadingBlanks)
{
    PrintCursor c = A4();
    // With the last argument true, leading blanks stay. The "\r" before "\n" is still removed, but
    // the trailing tab is kept.
    EXPECT_EQ((std::vector<std::string>{"  1.5", " 2\t"}), Texts(c.Place("  1.5\r\n 2\t", 200, -300, true)));
}

TEST(SplitPrintedText, PartsWithoutFinalReturnAndLeadingBlanks)
{
    // Only a "\r" directly before "\n" is removed, and a lone "\r" stays in the text. Each "\n"
    // adds one part, so "\n" alone gives two empty parts. Blanks and tabs are stripped only at the
    // start of a part.
    struct { const char* text; std::vector<std::string> parts; } cases[] = {
        {"", {""}},
        {" ", {""}},
        {"a\n", {"a", ""}},
        {"\n", {"", ""}},
        {"a\rb\r\n", {"a\rb", ""}},
        {" \t x y ", {"x y "}},
        {"a\r\r\nb", {"a\r", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.parts, SplitPrintedText(c.text, false)) << c.text;
}

TEST(PrintCursor, ALineBelowThePrintableHeightGoesToTheNextPage)
{
    PrintCursor c = A4();
    c.SetAutoAdvance(0, kH);
    // The printable height is 2670, and a line at exactly -2670 still fits on page 1.
    auto last = c.Place("last", 200, -2670, false);   // exactly at the limit: still this page
    EXPECT_EQ(1, last[0].page);
    // The automatic step would put this line at -2711, past the limit. It moves to page 2 instead,
    // one line below the top margin, at -(150 + 41) = -191.
    auto next = c.Place("next", 200, 0, false);
    EXPECT_EQ(2, next[0].page);
    EXPECT_EQ(-(150 + kH), next[0].y);
    EXPECT_EQ(2, c.Page());
}

TEST(PrintCursor, ALongTextContinuesOnTheNextPage)
{
    PrintCursor c = A4();
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += "line " + std::to_string(i) + "\n";
    text += "end";
    auto lines = c.Place(text, 200, -191, false);
    ASSERT_EQ(81u, lines.size());
    // Page 1 holds the lines down to -2670: -191 - 41 k >= -2670 for k <= 60.
    EXPECT_EQ(1, lines[60].page);
    EXPECT_EQ(-191 - 60 * kH, lines[60].y);
    EXPECT_EQ(2, lines[61].page);
    EXPECT_EQ(-191, lines[61].y);
    EXPECT_EQ(-191 - 19 * kH, lines[80].y);
    EXPECT_EQ("end", lines[80].text);
    EXPECT_EQ(2, lines[80].page);
}

TEST(PrintCursor, NewPageStartsOneLineBelowTheTopMargin)
{
    PrintCursor c(2100, 2970, 50, 20);
    // NewPage puts Y one current line height below the top margin: -(150 + 50) = -200 here. After
    // SetFontMetrics(30, 15) it is -(150 + 30) = -180.
    c.NewPage();
    EXPECT_EQ(2, c.Page());
    EXPECT_EQ(-200, c.Y());
    c.SetFontMetrics(30, 15);
    c.NewPage();
    EXPECT_EQ(-180, c.Y());
    // Font metrics do not change the printable area: 2670 high and 1750 wide for a 2100 x 2970
    // page.
    EXPECT_EQ(2670, c.PrintableHeight());
    EXPECT_EQ(1750, c.PrintableWidth());
}
