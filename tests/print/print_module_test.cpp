// The print module on a real (PostScript) printer: pages, lines, and no printer at all.
#include <gtest/gtest.h>

#include "default_printer.h"
#include "spool_capture.h"
#include "ui/print/print_module.h"

#include <string>
#include <vector>

namespace {

// Every line of text on the pages, without blanks around it, empty lines left out.
std::vector<std::string> PrintedLines(const std::string& page)
{
    std::vector<std::string> lines;
    for (const std::string& line : Lines(page)) {
        size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos)
            lines.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
    }
    return lines;
}

} // namespace

TEST(PrintModule, JobOnTheDefaultPrinterWithCourierNew)
{
    SpoolCapture spool("print_job");
    // Opening needs a default printer. The job stays open until ClosePrintJob, and the Print calls
    // below all draw on its context.
    ASSERT_TRUE(OpenPrintJob(nullptr, GetModuleHandleA(nullptr), "job"));
    ASSERT_TRUE(PrintJobOpen());
    HDC jobContext = PrintJobContext();
    // One job at a time: a second one is refused and the first goes on as it was.
    EXPECT_FALSE(OpenPrintJob(nullptr, GetModuleHandleA(nullptr), "second"));
    EXPECT_EQ(jobContext, PrintJobContext());
    char face[LF_FACESIZE] = {0};
    GetTextFaceA(PrintJobContext(), sizeof face, face);
    EXPECT_STREQ("Courier New", face);
    EXPECT_EQ(MM_LOMETRIC, GetMapMode(PrintJobContext()));
    // 10 points are 3.5 mm: a line height a little above, characters 0.6 of it wide.
    EXPECT_GE(PrintLineHeight(), 35);
    EXPECT_LE(PrintLineHeight(), 50);
    EXPECT_GE(PrintCharWidth(), 18);
    EXPECT_LE(PrintCharWidth(), 24);
    EXPECT_EQ(1, PrintPageNumber());

    // A y of 0 continues from the current position. The result counts line breaks, so three lines
    // give 2 with "\r\n" counted once, and the leading blanks of "fourth" are trimmed by
    // PrintedLines.
    SetAutoAdvance(0, PrintLineHeight());
    EXPECT_EQ(0, PrintText("first line", 200, -400, nullptr, 0));
    EXPECT_EQ(2, PrintText("second\nthird\r\n   fourth", 200, 0, PrintDefaultFont(), 16));
    EXPECT_EQ(-400 - 3 * PrintLineHeight(), PrintCurrentY());
    // Three decimals print -1.5 as "-1.500", and zero decimals round 95.6 to "96".
    EXPECT_EQ(0, PrintNumber(-1.5, 200, 0, 3, nullptr, 0));
    EXPECT_EQ(0, PrintNumber(95.6, 600, PrintCurrentY(), 0, nullptr, 0));
    ClosePrintJob();
    EXPECT_FALSE(PrintJobOpen());
    // Once the job is closed, printing reports -1 instead of drawing.
    EXPECT_EQ(-1, PrintText("after the job", 200, -400, nullptr, 0));

    std::vector<std::string> pages = spool.Pages();
    ASSERT_EQ(1u, pages.size());
    std::vector<std::string> lines = PrintedLines(pages[0]);
    // The four texts plus one line holding both numbers, since the second number was placed at the
    // current Y.
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ((std::vector<std::string>{"first line", "second", "third", "fourth"}),
              std::vector<std::string>(lines.begin(), lines.begin() + 4));
    EXPECT_EQ((std::vector<std::string>{"-1.500", "96"}), Words(lines[4]));
}

TEST(PrintModule, ALongTextContinuesOnTheNextPage)
{
    SpoolCapture spool("print_long");
    ASSERT_TRUE(OpenPrintJob(nullptr, GetModuleHandleA(nullptr), "long text"));
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 100; ++i) {
        expected.push_back("line " + std::to_string(i));
        text += expected.back() + "\n";
    }
    expected.push_back("the end");
    text += "the end";
    // The start, -(150 + line height), is where a fresh page's first line sits, as the font case
    // confirms. The 101 lines overflow onto page 2, and the result is still 100, the break count.
    EXPECT_EQ(100, PrintText(text.c_str(), 200, -(150 + PrintLineHeight()), nullptr, 0));
    EXPECT_EQ(2, PrintPageNumber());
    ClosePrintJob();

    std::vector<std::string> pages = spool.Pages();
    ASSERT_EQ(2u, pages.size());
    std::vector<std::string> first = PrintedLines(pages[0]);
    std::vector<std::string> second = PrintedLines(pages[1]);
    // A4 holds about 60 lines of 10 points between the margins.
    EXPECT_GT(first.size(), 50u);
    EXPECT_LT(first.size(), 70u);
    std::vector<std::string> all = first;
    all.insert(all.end(), second.begin(), second.end());
    // Joined, the two pages must hold every line once and in order, so nothing is lost or repeated
    // at the break.
    EXPECT_EQ(expected, all);
}

TEST(PrintModule, WithoutADefaultPrinterEveryCallGivesMinusOne)
{
    SpoolCapture spool("print_none");
    // Three entries are tried: none, one lacking its port part, and an empty string. None of them
    // may yield a printer context.
    for (const char* entry : {static_cast<const char*>(nullptr), "Corvane Report PS,wineps.drv", ""}) {
        DefaultPrinterEntry printer(entry);
        EXPECT_EQ(nullptr, GetDefaultPrinterDC()) << (entry ? entry : "(none)");
        EXPECT_FALSE(OpenPrintJob(nullptr, GetModuleHandleA(nullptr), "nothing"));
        EXPECT_FALSE(PrintJobOpen());
        EXPECT_EQ(-1, PrintText("text", 200, -400, nullptr, 0));
        EXPECT_EQ(-1, PrintNumber(1.5, 200, -400, 3, nullptr, 0));
        // These calls run without a job, and their outcome is checked only by the spool staying
        // empty afterwards.
        SetAutoAdvance(0, 40);
        NewPage();
        ClosePrintJob();
    }
    EXPECT_FALSE(spool.Printed());
    EXPECT_NE("", CurrentDefaultPrinterEntry());   // put back
}

TEST(PrintModule, AnotherFontSetsTheLineHeightAndOutlivesAPageBreak)
{
    SpoolCapture spool("print_font");
    ASSERT_TRUE(OpenPrintJob(nullptr, GetModuleHandleA(nullptr), "fonts"));
    HDC dc = PrintJobContext();
    int normal = PrintLineHeight();
    // SelectPrintFont returns the font it replaced, here the default one. Size 20 roughly doubles
    // the 10-point line height.
    EXPECT_EQ(PrintDefaultFont(), SelectPrintFont(dc, "Courier New", 20, 16, nullptr));
    HGDIOBJ large = GetCurrentObject(dc, OBJ_FONT);
    EXPECT_NE(PrintDefaultFont(), large);
    EXPECT_NEAR(2 * normal, PrintLineHeight(), 3);

    NewPage();
    EXPECT_EQ(2, PrintPageNumber());
    // NewPage must keep the chosen font on the new page and reset Y to one line below the -150
    // top.
    EXPECT_EQ(large, GetCurrentObject(dc, OBJ_FONT));
    EXPECT_EQ(-(150 + PrintLineHeight()), PrintCurrentY());
    EXPECT_EQ(0, PrintText("large", 200, 0, nullptr, 0));   // no steps: the current line
    EXPECT_EQ(-(150 + PrintLineHeight()), PrintCurrentY());
    ClosePrintJob();

    std::vector<std::string> pages = spool.Pages();
    ASSERT_EQ(2u, pages.size());
    // The first page stays empty because the only text was printed after the break.
    EXPECT_TRUE(PrintedLines(pages[0]).empty());
    EXPECT_EQ(std::vector<std::string>{"large"}, PrintedLines(pages[1]));
}
