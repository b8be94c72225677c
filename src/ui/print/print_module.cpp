#include "ui/print/print_module.h"

#include "core/report/print_cursor.h"
#include "core/report/printer_entry.h"
#include "module/call_context.h"
#include "messages/live_owner.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const size_t kDocumentNameMax = 59;

struct PrintJob {
    HDC dc = nullptr;
    unsigned number = 0;                 // which job this is: a closed job's context may be reused
    HWND owner = nullptr;                // owns the printer error boxes
    HINSTANCE module = nullptr;
    std::string documentName;
    HFONT defaultFont = nullptr;
    HFONT lastOtherFont = nullptr;
    HFONT originalFont = nullptr;        // the context's font before the job
    std::vector<HFONT> madeFonts;        // made by SelectPrintFont, deleted at the end
    std::unique_ptr<PrintCursor> cursor;
    int drawnPage = 1;                   // the page the printer is on
};

PrintJob job;
unsigned jobsOpened = 0;

// The job `number` has not been closed (while a box showed, its messages were served).
bool StillOpen(unsigned number)
{
    return job.dc && job.number == number;
}

// Owned by the window that printed, so that it cannot start another job behind the box.
// The box serves messages: the caller asks afterwards whether its job is still open.
void ShowPrinterError(const char* format, int code)
{
    char text[64];
    std::snprintf(text, sizeof text, format, code);
    CallContextScope pumping(CallContext::Pump);
    MessageBoxA(LiveOwner(job.owner), text, "", MB_OKCANCEL);
}

bool FontMetrics(HDC dc, int& lineHeight, int& charWidth)
{
    TEXTMETRICA tm;
    if (!GetTextMetricsA(dc, &tm))
        return false;
    lineHeight = tm.tmHeight + tm.tmExternalLeading;
    charWidth = tm.tmAveCharWidth;
    return true;
}

// The page size in 0.1 mm (the mapping counts y downwards as negative).
POINT PageSize(HDC dc)
{
    POINT size = {GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT)};
    DPtoLP(dc, &size, 1);
    size.x = std::abs(size.x);
    size.y = std::abs(size.y);
    return size;
}

// False when the job was closed while its error box showed.
bool StartPrinterPage()
{
    unsigned number = job.number;
    int started = StartPage(job.dc);
    if (started <= 0)
        ShowPrinterError("Printer error: STARTPAGE %i", started);
    return StillOpen(number);
}

// The printer follows the cursor onto its next page: some drivers reset the context
// with every page, so the mapping and the job's fonts are set again.
bool StartNextPrinterPage()
{
    EndPage(job.dc);
    if (!StartPrinterPage())
        return false;
    SetMapMode(job.dc, MM_LOMETRIC);
    SelectObject(job.dc, job.defaultFont);
    if (job.lastOtherFont)
        SelectObject(job.dc, job.lastOtherFont);
    job.drawnPage = job.cursor->Page();
    return true;
}

int Draw(const std::vector<PlacedLine>& lines, HFONT font, int style)
{
    HDC dc = job.dc;
    UINT alignment = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    {
        CallFont callFont(dc, font, style);
        for (const PlacedLine& line : lines) {
            if (line.page != job.drawnPage) {
                // A job closed while the page's error box showed took the context with it.
                if (!StartNextPrinterPage()) {
                    callFont.ContextClosed();
                    return -1;
                }
                callFont.Reselect();
            }
            TextOutA(dc, line.x, line.y, line.text.data(), static_cast<int>(line.text.size()));
        }
    }
    SetTextAlign(dc, alignment);
    return static_cast<int>(lines.size()) - 1;
}

} // namespace

HDC GetDefaultPrinterDC()
{
    char entry[kPrinterEntryMax + 1] = {0};
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    PrinterEntry printer;
    if (!SplitPrinterEntry(entry, printer))
        return nullptr;
    return CreateDCA(printer.driver.c_str(), printer.device.c_str(), printer.port.c_str(), nullptr);
}

bool OpenPrintJob(HWND owner, HINSTANCE module, const char* documentName)
{
    if (job.dc)
        return false;
    HDC dc = GetDefaultPrinterDC();
    if (!dc)
        return false;
    job.dc = dc;
    job.number = ++jobsOpened;
    job.owner = owner;
    job.module = module;
    job.documentName = std::string(documentName ? documentName : "").substr(0, kDocumentNameMax);

    SetMapMode(dc, MM_LOMETRIC);
    POINT page = PageSize(dc);
    job.defaultFont = CreatePrintFont(dc, "Courier New", 10, 0);
    job.originalFont = static_cast<HFONT>(SelectObject(dc, job.defaultFont));
    int lineHeight = 0, charWidth = 0;
    FontMetrics(dc, lineHeight, charWidth);
    job.cursor.reset(new PrintCursor(page.x, page.y, lineHeight, charWidth));

    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = job.documentName.c_str();
    unsigned number = job.number;
    int started = StartDocA(dc, &document);
    if (started <= 0)
        ShowPrinterError("Printer error: STARTDOC %i", started);
    if (!StillOpen(number) || !StartPrinterPage())
        return false;
    job.drawnPage = job.cursor->Page();
    SetAutoAdvance(0, 0);
    SelectPrintFont(dc, "", 0, 0, job.defaultFont);
    return true;
}

void SetAutoAdvance(int dx, int dy)
{
    if (job.cursor)
        job.cursor->SetAutoAdvance(dx, dy);
}

int PrintText(const char* text, int x, int y, HFONT font, int style)
{
    if (!job.dc)
        return -1;
    return Draw(job.cursor->Place(text ? text : "", x, y, false), font, style);
}

int PrintNumber(double value, int x, int y, int decimals, HFONT font, int style)
{
    if (!job.dc)
        return -1;
    return Draw(job.cursor->Place(PrintedNumberText(value, decimals), x, y, true), font, style);
}

void NewPage()
{
    if (!job.dc)
        return;
    job.cursor->NewPage();
    StartNextPrinterPage();
}

void ClosePrintJob()
{
    if (!job.dc)
        return;
    EndPage(job.dc);
    EndDoc(job.dc);
    SelectObject(job.dc, job.originalFont);
    DeleteObject(job.defaultFont);
    for (HFONT font : job.madeFonts)
        DeleteObject(font);
    DeleteDC(job.dc);
    job = PrintJob();
}

HFONT SelectPrintFont(HDC dc, const char* face, int points, int style, HFONT fallback)
{
    SetMapMode(dc, MM_LOMETRIC);
    HFONT font = fallback;
    if (face && *face) {
        font = CreatePrintFont(dc, face, points, style);
        if (font)
            job.madeFonts.push_back(font);
    }
    if (font != job.defaultFont)
        job.lastOtherFont = font;
    HFONT previous = static_cast<HFONT>(SelectObject(dc, font));
    int lineHeight = 0, charWidth = 0;
    if (dc == job.dc && job.cursor && FontMetrics(dc, lineHeight, charWidth))
        job.cursor->SetFontMetrics(lineHeight, charWidth);
    return previous;
}

bool PrintJobOpen()
{
    return job.dc != nullptr;
}

HDC PrintJobContext()
{
    return job.dc;
}

HFONT PrintDefaultFont()
{
    return job.defaultFont;
}

int PrintLineHeight()
{
    return job.cursor ? job.cursor->LineHeight() : 0;
}

int PrintCharWidth()
{
    return job.cursor ? job.cursor->CharWidth() : 0;
}

int PrintCurrentY()
{
    return job.cursor ? job.cursor->Y() : 0;
}

int PrintPageNumber()
{
    return job.cursor ? job.cursor->Page() : 0;
}
