// The named icons load from the resource module in both sizes and show their colours.
#include <gtest/gtest.h>

#include "module/module_records.h"
#include "support/resource_module.h"

namespace {

// Channel values from 0 to 255, as read back from the 32-bit drawing surface.
struct Pixel {
    int red, green, blue;
};

// The icon drawn on a grey background; the colour at the given point.
Pixel DrawnPixel(HICON icon, int size, int x, int y)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    // A negative height makes the bitmap top-down, so row 0 is the top row and a pixel's index is
    // y * size + x.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, size, size};
    // The grey of 128 in every channel is what a transparent pixel of the icon reads back as; the
    // corner test checks for exactly that value.
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &all, grey);
    DeleteObject(grey);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    // GDI may batch drawing calls, so the flush makes sure the icon is in the bits before they are
    // read.
    GdiFlush();
    // Read as a DWORD, each pixel holds red in bits 16 to 23, green in bits 8 to 15 and blue in
    // bits 0 to 7, which is how the return value splits it.
    DWORD value = static_cast<DWORD*>(bits)[y * size + x];
    // The old bitmap goes back into the DC first, because a bitmap still selected into a DC cannot
    // be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>(value & 0xFF)};
}

// Each test holds a TestProgramResources for its whole run, and the tests load their icons through
// hResources.
class Icons : public ::testing::Test {
protected:
    TestProgramResources resources_;
};

} // namespace

TEST_F(Icons, LoadByNameInBothSizes)
{
    // Resource names ignore case: the driver asks for "corvane2".
    for (const char* name : {"CORVANE2", "corvane2", "BLACKCARD", "BLACKICON", "GREENICON", "WHITEICON"}) {
        for (int size : {32, 16}) {
            // With no load flags, LoadImageA takes the icon from the given module's resources and
            // picks the image closest to the requested size.
            HICON icon = static_cast<HICON>(LoadImageA(hResources, name, IMAGE_ICON, size, size, 0));
            ASSERT_NE(nullptr, icon) << name << " " << size;
            ICONINFO info = {};
            ASSERT_TRUE(GetIconInfo(icon, &info)) << name;
            BITMAP bm = {};
            // An icon without a colour bitmap is measured by its mask instead; a mask is twice the
            // icon's height, but its width still equals the size.
            GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
            EXPECT_EQ(size, bm.bmWidth) << name;
            // GetIconInfo hands back its own bitmaps, which the caller must delete; for an icon
            // without a colour bitmap, hbmColor is null.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
    }
}

TEST_F(Icons, TilesShowTheirColours)
{
    // Each case gives inclusive lower and upper bounds per channel for the centre pixel; green,
    // for example, accepts red 0 to 90, green 100 to 255 and blue 0 to 110.
    struct { const char* name; Pixel low, high; } cases[] = {
        {"BLACKICON", {0, 0, 0}, {40, 40, 40}},
        {"GREENICON", {0, 100, 0}, {90, 255, 110}},
        {"WHITEICON", {220, 220, 220}, {255, 255, 255}},
        {"BLACKCARD", {0, 0, 0}, {40, 40, 40}},
    };
    for (const auto& c : cases) {
        for (int size : {32, 16}) {
            HICON icon = static_cast<HICON>(LoadImageA(hResources, c.name, IMAGE_ICON, size, size, 0));
            ASSERT_NE(nullptr, icon) << c.name;
            // The centre is at 16,16 for the 32-pixel image and at 8,8 for the 16-pixel one.
            Pixel p = DrawnPixel(icon, size, size / 2, size / 2);
            DestroyIcon(icon);
            EXPECT_TRUE(p.red >= c.low.red && p.red <= c.high.red && p.green >= c.low.green &&
                        p.green <= c.high.green && p.blue >= c.low.blue && p.blue <= c.high.blue)
                << c.name << " " << size << ": " << p.red << "," << p.green << "," << p.blue;
        }
    }
}

// BLACKCARD is left out, so only the three tiles must leave their top-left corner showing the grey
// background.
TEST_F(Icons, CornersOfTilesAreTransparent)
{
    for (const char* name : {"BLACKICON", "GREENICON", "WHITEICON"}) {
        HICON icon = static_cast<HICON>(LoadImageA(hResources, name, IMAGE_ICON, 32, 32, 0));
        ASSERT_NE(nullptr, icon) << name;
        Pixel p = DrawnPixel(icon, 32, 0, 0);
        DestroyIcon(icon);
        EXPECT_EQ(128, p.red) << name;
        EXPECT_EQ(128, p.green) << name;
        EXPECT_EQ(128, p.blue) << name;
    }
}
