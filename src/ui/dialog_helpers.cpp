/*
 * Helpers that centre a dialog, move three-decimal numbers through its controls and paint the
 * driver's icon into a frame.
 */
#include "ui/dialog_helpers.h"

#include "core/ui/number_text.h"
#include "module/module_records.h"
#include "messages/resource_source.h"

void CenterDialog(HWND dialog, HWND reference, int shiftDown)
{
    HWND basis = reference ? reference : GetDesktopWindow();
    RECT outer;
    GetWindowRect(basis, &outer);
    // Half the basis window's size is offset from its client origin: on a 1920x1080 desktop this
    // gives (960,540).
    POINT centre = {(outer.right - outer.left) / 2, (outer.bottom - outer.top) / 2};
    ClientToScreen(basis, &centre);

    RECT own;
    GetWindowRect(dialog, &own);
    int width = own.right - own.left;
    int height = own.bottom - own.top;
    // A 400x300 dialog lands at (760, 390 + shiftDown). FALSE skips the repaint.
    MoveWindow(dialog, centre.x - width / 2, centre.y - height / 2 + shiftDown, width, height, FALSE);
}

void SetDlgItemFloat(HWND dialog, int controlId, float value)
{
    char text[kFixedTextMax + 1];
    FormatFixed(text, sizeof text, 3, value);
    SetDlgItemTextA(dialog, controlId, text);
}

float GetDlgItemFloat(HWND dialog, int controlId)
{
    char text[kFloatTextRead + 1] = {0};
    // Text longer than the buffer is cut short by GetDlgItemTextA.
    GetDlgItemTextA(dialog, controlId, text, sizeof text);
    return ReadFloatText(text);
}

void PaintDriverIcon(HWND dialog, int frameId)
{
    PAINTSTRUCT paint;
    BeginPaint(dialog, &paint);
    // Without an icon in use, EndPaint still runs, so the region is validated.
    if (HICON icon = DriverIconInUse()) {
        HWND frame = GetDlgItem(dialog, frameId);
        HDC dc = GetDC(frame);
        DrawIcon(dc, 0, 0, icon);
        ReleaseDC(frame, dc);
    }
    EndPaint(dialog, &paint);
}
