// Where printed text goes on the page, without a printer: positions in 0.1 mm with y growing
// upwards (the page runs from y = 0 at its top edge to negative y), margins, automatic
// steps, line splitting and page breaks. The print module draws what this places.
#pragma once
#include <string>
#include <vector>

struct PrintMargins {
    int left = 200;
    int right = 150;
    int top = 150;
    int bottom = 150;
};

// One line of text as it lands on a page.
struct PlacedLine {
    int page;
    int x;
    int y;
    std::string text;
};

class PrintCursor {
public:
    // Page size in 0.1 mm; line height and character width of the font in use.
    PrintCursor(int pageWidth, int pageHeight, int lineHeight, int charWidth);

    // Steps for a print call that gives x or y as 0: x = current x + dx, y = current y - dy.
    void SetAutoAdvance(int dx, int dy);
    // The font in use changed.
    void SetFontMetrics(int lineHeight, int charWidth);

    // Places `text` as a print call at (x, y) does: a y below the printable height starts a
    // new page first; the text is split at line feeds, each part without a final carriage
    // return (and without its leading blanks and tabs unless `keepLeadingBlanks`), one line
    // height below the other, with a new page whenever a part would fall below the printable
    // height. Afterwards the current position is the last line's y and the given x moved
    // right by the longest part. Never returns an empty list.
    std::vector<PlacedLine> Place(const std::string& text, int x, int y, bool keepLeadingBlanks);

    // The next page: y goes one line below the top margin.
    void NewPage();

    int X() const { return x_; }
    int Y() const { return y_; }
    int Page() const { return page_; }
    int LineHeight() const { return lineHeight_; }
    int CharWidth() const { return charWidth_; }
    int PrintableWidth() const { return pageWidth_ - (margins_.left + margins_.right); }
    int PrintableHeight() const { return pageHeight_ - (margins_.top + margins_.bottom); }
    const PrintMargins& Margins() const { return margins_; }

private:
    void MoveDownOneLine(int& y);

    PrintMargins margins_;
    int pageWidth_;
    int pageHeight_;
    int lineHeight_;
    int charWidth_;
    int dx_ = 0;
    int dy_ = 0;
    int x_;
    int y_;
    int page_ = 1;
};

// The parts of a printed text: split at line feeds, a final carriage return dropped, and
// leading blanks and tabs dropped unless kept.
std::vector<std::string> SplitPrintedText(const std::string& text, bool keepLeadingBlanks);
