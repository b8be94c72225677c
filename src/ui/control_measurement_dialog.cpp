/*
 * Shows the instrument's measured spectrum as a text list inside a frame and offers to print the
 * control report. On WM_INITDIALOG it copies the first wavelength and a clamped point count from
 * pInstrument into file-level state, then invalidates the frame. WM_PAINT lays the list out
 * through ControlListLayout with fReflectance and draws each text at the current position, handing
 * it to the watcher when one is set. That state is shared by every opening and is read again each
 * time the dialog starts.
 */
#include "ui/control_measurement_dialog.h"

#include "core/report/control_list_layout.h"
#include "instrument/corvane.h"
#include "module/call_context.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "ui/dialog_helpers.h"
#include "ui/print/control_report.h"
#include "messages/live_owner.h"
#include "ui/print/print_module.h"
#include "messages/resource_source.h"
#include "ui/guarded_dialog_procedure.h"

#include <algorithm>

namespace {

// Caps the points handed to the layout, so fReflectance is read for at most 148 values.
const int kMostPoints = 148;

// Read by each paint. When no instrument is present they stay at 400 and 0, so the list paints no
// points.
int firstWavelength = 400;
int points = 0;
// Empty until WatchControlListPainting sets it. DrawText tests it before doing any extra work.
ControlListWatcher watcher;

void TakeSpectrumShape()
{
    firstWavelength = pInstrument ? pInstrument->nFirstWavelength : 400;
    // An nPoints of 160 gives 148, and -5 gives 0.
    points = pInstrument ? std::min(std::max(pInstrument->nPoints, 0), kMostPoints) : 0;
}

// The frame's rectangle in the dialog's client coordinates.
RECT FrameRect(HWND dialog)
{
    // GetWindowRect gives screen coordinates. Both corners go through ScreenToClient because
    // InvalidateRect on the dialog needs its client coordinates.
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, IDC_CONTROL_FRAME), &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void DrawText(HDC dc, const ListText& text)
{
    // PaintList sets TA_UPDATECP, so TextOutA ignores its 0,0, draws at this position and moves it
    // past the text. After the call, end.x minus at.x is the drawn width.
    MoveToEx(dc, text.x, text.y, nullptr);
    POINT at = {}, end = {};
    GetCurrentPositionEx(dc, &at);
    TextOutA(dc, 0, 0, text.text.data(), static_cast<int>(text.text.size()));
    if (watcher) {
        GetCurrentPositionEx(dc, &end);
        watcher({at.x, at.y, end.x, text.text});
    }
}

// The list is painted into the frame's own context, each text at the current position.
void PaintList(HWND dialog)
{
    PAINTSTRUCT paint;
    // BeginPaint validates the dialog's update region even though drawing goes into the frame's
    // own DC; without it WM_PAINT would keep arriving.
    BeginPaint(dialog, &paint);
    HWND frame = GetDlgItem(dialog, IDC_CONTROL_FRAME);
    HDC dc = GetDC(frame);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    RECT area;
    GetClientRect(frame, &area);
    // The previous alignment is kept and restored before the DC is released.
    UINT alignment = SetTextAlign(dc, TA_UPDATECP);
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, RGB(0, 0, 0));
    // The 3-pixel inset keeps the frame's border: a 200x100 client area is filled as 194x94
    // starting at (3,3).
    InflateRect(&area, -3, -3);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    ListArea listArea = {area.left, area.top, area.right, area.bottom};
    // The line height and average character width come from the frame's DC font, so the layout's
    // spacing follows that font.
    for (const ListText& text : ControlListLayout(tm.tmHeight, tm.tmAveCharWidth, listArea, firstWavelength,
                                                  fReflectance, points))
        DrawText(dc, text);

    SetTextAlign(dc, alignment);
    ReleaseDC(frame, dc);
    EndPaint(dialog, &paint);
}

} // namespace

INT_PTR CALLBACK ControlMeasurementDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // Every message is handled in the driver's call context for as long as the handler runs.
    CallContextScope driver(CallContext::Driver);
    switch (message) {
    case WM_INITDIALOG: {
        CenterDialog(dialog, nullptr, 0);
        TakeSpectrumShape();
        RECT frame = FrameRect(dialog);
        InvalidateRect(dialog, &frame, FALSE);
        // Returning 1 lets the dialog manager set the default focus.
        return 1;
    }
    case WM_PAINT:
        PaintList(dialog);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
            return 1;
        case IDC_CONTROL_PRINT:
            // A press that arrives while the report prints (the printer's error box serves
            // the dialog's messages) is not a second report: the first press ends the dialog.
            if (PrintJobOpen())
                return 1;
            PrintControlReport(dialog);
            // The dialog ends with 0 whether or not the print job could be opened.
            EndDialog(dialog, 0);
            return 1;
        }
        return 0;
    }
    return 0;
}

INT_PTR RunControlMeasurementDialog(HWND owner)
{
    // The host's messages are pumped under this context while the modal loop runs.
    CallContextScope pumping(CallContext::Pump);
    return DialogBoxParamA(DialogSource(IDD_CONTROL_MEASUREMENT), MAKEINTRESOURCEA(IDD_CONTROL_MEASUREMENT), LiveOwner(owner), GuardedDialogProcedure<ControlMeasurementDialog>, 0);
}

void WatchControlListPainting(ControlListWatcher newWatcher)
{
    watcher = std::move(newWatcher);
}
