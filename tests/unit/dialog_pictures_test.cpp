// What the dialog pictures need beyond the dialogs themselves.
#include "dialog_pictures.h"

namespace {

int CALLBACK CountFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    ++*reinterpret_cast<int*>(found);
    return 1;
}

} // namespace

// Wine draws the caption's close button with the symbol font Marlett (its letter "r" is the
// cross): without the font every picture shows an "r" where the technician sees the cross.
TEST_F(DialogPictures, CaptionButtonsHaveTheirSymbolFont)
{
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(wanted.lfFaceName, "Marlett");
    HDC screen = GetDC(nullptr);
    int found = 0;
    EnumFontFamiliesExA(screen, &wanted, CountFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    EXPECT_GT(found, 0) << "the prefix lacks Marlett (scripts/setup installs fonts-wine, cmake/wine-run.sh copies it)";
}
