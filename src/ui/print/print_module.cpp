#include "ui/print/print_module.h"

#include "core/report/print_cursor.h"
#include "core/report/printer_entry.h"
#include "module/call_context.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const size_t kDocumentNameMax = 59;

struct PrintJob {
    HDC dc = nullptr;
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

void ShowPrinterError(const char* format, int code)
{
    char text[64];
    std::snprintf(text, sizeof text, format, code);
    CallContextScope pumping(CallContext::Pump);
    MessageBoxA(nullptr, text, "", MB_OKCANCEL);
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

void StartPrinterPage()
{
    int started = StartPage(job.dc);
    if (started <= 0)
        ShowPrinterError("Printer error: STARTPAGE %i", started);
}

// The printer follows the cursor onto its next page: some drivers reset the context
// with every page, so the mapping and the job's fonts are set again.
void StartNextPrinterPage()
{
    EndPage(job.dc);
    StartPrinterPage();
    SetMapMode(job.dc, MM_LOMETRIC);
    SelectObject(job.dc, job.defaultFont);
    if (job.lastOtherFont)
        SelectObject(job.dc, job.lastOtherFont);
    job.drawnPage = job.cursor->Page();
}

int Draw(const std::vector<PlacedLine>& lines, HFONT font, int style)
{
    UINT alignment = SetTextAlign(job.dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    {
        CallFont callFont(job.dc, font, style);
        for (const PlacedLine& line : lines) {
            if (line.page != job.drawnPage) {
                StartNextPrinterPage();
                callFont.Reselect();
            }
            TextOutA(job.dc, line.x, line.y, line.text.data(), static_cast<int>(line.text.size()));
        }
    }
    SetTextAlign(job.dc, alignment);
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

void OpenPrintJob(HINSTANCE module, const char* documentName)
{
    if (job.dc)
        ClosePrintJob();
    HDC dc = GetDefaultPrinterDC();
    if (!dc)
        return;
    job.dc = dc;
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
    int started = StartDocA(dc, &document);
    if (started <= 0)
        ShowPrinterError("Printer error: STARTDOC %i", started);
    StartPrinterPage();
    job.drawnPage = job.cursor->Page();
    SetAutoAdvance(0, 0);
    SelectPrintFont(dc, "", 0, 0, job.defaultFont);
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
