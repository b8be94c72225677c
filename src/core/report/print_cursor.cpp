/*
 * Tracks a print position in 0.1 mm, with y going negative down the page. Place turns a 0
 * coordinate into the current position plus the automatic step, splits the text with
 * SplitPrintedText and gives each part a page and a y through MoveDownOneLine and NewPage. It then
 * leaves the current position after the text. Font metrics and steps set beforehand affect only
 * later placements.
 */
#include "core/report/print_cursor.h"

#include <algorithm>

// margins_ is declared before x_ and y_, so it is already built when they read it: the start is
// (left margin, -top margin).
PrintCursor::PrintCursor(int pageWidth, int pageHeight, int lineHeight, int charWidth)
    : pageWidth_(pageWidth), pageHeight_(pageHeight), lineHeight_(lineHeight), charWidth_(charWidth),
      x_(margins_.left), y_(-margins_.top)
{
}

void PrintCursor::SetAutoAdvance(int dx, int dy)
{
    dx_ = dx;
    dy_ = dy;
}

void PrintCursor::SetFontMetrics(int lineHeight, int charWidth)
{
    lineHeight_ = lineHeight;
    charWidth_ = charWidth;
}

void PrintCursor::NewPage()
{
    ++page_;
    y_ = -(margins_.top + lineHeight_);
}

void PrintCursor::MoveDownOneLine(int& y)
{
    y -= lineHeight_;
    // Page height 2970 with margins 150 + 150 gives a printable height of 2670, so a y below -2670
    // starts a new page.
    if (y < -PrintableHeight()) {
        NewPage();
        y = y_;
    }
}

std::vector<PlacedLine> PrintCursor::Place(const std::string& text, int x, int y, bool keepLeadingBlanks)
{
    // A 0 always means "advance", so an exact coordinate of 0 cannot be asked for. y moves down by
    // dy.
    if (x == 0)
        x = x_ + dx_;
    if (y == 0)
        y = y_ - dy_;
    if (y < -PrintableHeight()) {
        NewPage();
        y = y_;
    }

    std::vector<PlacedLine> lines;
    size_t longest = 0;
    for (const std::string& part : SplitPrintedText(text, keepLeadingBlanks)) {
        if (!lines.empty())
            MoveDownOneLine(y);
        lines.push_back({page_, x, y, part});
        longest = std::max(longest, part.size());
    }
    // Text "abc" placed at x 200 with a character width of 20 leaves the current x at 260.
    x_ = x + static_cast<int>(longest) * charWidth_;
    y_ = y;
    return lines;
}

std::vector<std::string> SplitPrintedText(const std::string& text, bool keepLeadingBlanks)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        // With no further line feed the rest of the text is taken. A trailing "\n" yields a final
        // empty part, and an empty text yields one empty part, which is why Place always returns
        // at least one line.
        std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty() && part.back() == '\r')
            part.pop_back();
        if (!keepLeadingBlanks) {
            size_t first = part.find_first_not_of(" \t");
            // A part made only of blanks and tabs becomes empty.
            part.erase(0, first == std::string::npos ? part.size() : first);
        }
        parts.push_back(part);
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}
