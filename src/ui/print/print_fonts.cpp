/*
 * Makes printer fonts sized in points and applies style bits through StyledFont, which
 * CreatePrintFont and CallFont share so the bits mean the same in both. CallFont selects either
 * the given font or a styled copy it creates. When destroyed, it selects the earlier font back and
 * deletes the copy. Reselect restores the call's font after the context's selection was replaced.
 */
#include "ui/print/print_fonts.h"

#include "core/report/report_layout.h"

#include <cstdlib>

HFONT CreatePrintFont(HDC dc, const char* face, int points, int style)
{
    // The height is worked out in device pixels and turned into the context's logical units.
    POINT height[2] = {{0, 0}, {0, MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72)}};
    DPtoLP(dc, height, 2);
    LOGFONTA font = {};
    // A negative height asks the mapper for character height rather than cell height. The abs
    // keeps it negative whatever sign the mapping gives the difference. Example: 10 points at 600
    // dpi is MulDiv(10, 600, 72) = 83 pixels.
    font.lfHeight = -std::abs(height[1].y - height[0].y);
    font.lfWeight = FW_NORMAL;
    if (face)
        lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    font = StyledFont(font, style);
    return CreateFontIndirectA(&font);
}

LOGFONTA StyledFont(const LOGFONTA& font, int style)
{
    LOGFONTA styled = font;
    if (style & kStyleBold)
        styled.lfWeight = FW_BOLD;
    if (style & kStyleItalic)
        styled.lfItalic = TRUE;
    if (style & kStyleUnderline)
        styled.lfUnderline = TRUE;
    if (style & kStyleStrikeOut)
        styled.lfStrikeOut = TRUE;
    return styled;
}

CallFont::CallFont(HDC dc, HFONT font, int style) : dc_(dc)
{
    if (!font)
        return;
    selected_ = font;
    LOGFONTA attributes;
    // With style 0, with an unreadable font, or when the copy cannot be created, the given font
    // itself is selected.
    if (style != 0 && GetObjectA(font, sizeof attributes, &attributes) == sizeof attributes) {
        LOGFONTA styled = StyledFont(attributes, style);
        copy_ = CreateFontIndirectA(&styled);
        if (copy_)
            selected_ = copy_;
    }
    previous_ = static_cast<HFONT>(SelectObject(dc_, selected_));
}

CallFont::~CallFont()
{
    if (previous_)
        SelectObject(dc_, previous_);
    if (copy_)
        DeleteObject(copy_);
}

void CallFont::Reselect()
{
    if (selected_)
        SelectObject(dc_, selected_);
}
