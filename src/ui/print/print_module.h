// The print module: one print job at a time on the default printer. Positions are in
// 0.1 mm with y growing upwards, so a page runs from y = 0 down to negative y; margins are
// left 200, right 150, top 150, bottom 150. The default font is Courier New 10 points.
// Without a default printer no job opens, every print call returns -1 and nothing is shown.
#pragma once
#include <windows.h>

#include "core/report/format_decimal.h"
#include "ui/print/print_fonts.h"

// A context for the printer the profile names as default ("device" of section "windows"),
// or null when the entry lacks device, driver or port or the context cannot be made.
HDC GetDefaultPrinterDC();

// Opens a job on the default printer under `documentName` (up to 59 characters): metric
// mapping, the default font, the document and its first page. A failing start of the
// document or page is shown ("Printer error: STARTDOC %i" / "STARTPAGE %i") in a box owned
// by `owner`, and printing goes on. Returns true when this call opened the job. Without a
// printer nothing happens; while a job is open (its error box serves messages, and a
// second Print may arrive) no other job starts: the open one is left as it is.
bool OpenPrintJob(HWND owner, HINSTANCE module, const char* documentName);

// Steps for calls that give x or y as 0: x = current x + dx, y = current y - dy.
void SetAutoAdvance(int dx, int dy);

// Prints `text` at (x, y); x 0 and y 0 advance automatically. With a font the call uses it
// (with the style bits 16 bold, 32 italic, 64 underline, 128 strike-out applied to a copy);
// without one the font in the context. Line feeds start new lines one line height lower;
// each line loses a final carriage return and its leading blanks and tabs. A line below the
// printable height goes to a new page. Returns the number of extra lines, -1 without a job.
int PrintText(const char* text, int x, int y, HFONT font, int style);

// FormatDecimal of `value` (without its point for 0 decimals), printed as PrintText prints,
// leading blanks kept.
int PrintNumber(double value, int x, int y, int decimals, HFONT font, int style);

// Ends the page and starts the next one; y goes one line below the top margin.
void NewPage();

// Ends the page and the document and gives back every font and the context; afterwards
// there is no printer until the next OpenPrintJob.
void ClosePrintJob();

// Selects into `dc` a font of `face` (when not empty) or else `fallback`, with metric
// mapping, and takes line height and character width from it; returns the font selected
// before. A font other than the default is selected again after every page break. Fonts
// made here belong to the job and are deleted when it closes.
HFONT SelectPrintFont(HDC dc, const char* face, int points, int style, HFONT fallback);

// The open job (nothing / 0 without one).
bool PrintJobOpen();
HDC PrintJobContext();
HFONT PrintDefaultFont();
int PrintLineHeight();        // font height plus external leading, 0.1 mm
int PrintCharWidth();         // average character width, 0.1 mm
int PrintCurrentY();
int PrintPageNumber();
