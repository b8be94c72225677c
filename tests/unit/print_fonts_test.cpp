// Fonts of the print module and its number text beside the runtime's own conversion.
#include <gtest/gtest.h>

#include "core/report/format_decimal.h"
#include "ui/print/print_fonts.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A memory context standing in for the printer: fonts behave the same in any context.
class MemoryContext {
public:
    // MM_LOMETRIC makes one logical unit a tenth of a millimetre, so the font heights read back
    // below are in tenths of a millimetre.
    MemoryContext() : dc_(CreateCompatibleDC(nullptr)) { SetMapMode(dc_, MM_LOMETRIC); }
    ~MemoryContext() { DeleteDC(dc_); }
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// A failed GetObjectA leaves the zeroed struct, so every later check on it fails instead of
// passing by chance.
LOGFONTA Attributes(HFONT font)
{
    LOGFONTA f = {};
    GetObjectA(font, sizeof f, &f);
    return f;
}

HFONT CurrentFont(HDC dc)
{
    return static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
}

} // namespace

TEST(CreatePrintFont, PointsAsCharacterHeightAndStyleBits)
{
    MemoryContext dc;
    // The table pins the style bits: 16 gives weight 700, 32 italic, 64 underline and 128
    // strike-out. They combine, so 80 is 16 | 64 and 240 sets all four; without 16 the weight
    // stays 400.
    struct { int style; LONG weight; BYTE italic, underline, strikeOut; } cases[] = {
        {0, 400, 0, 0, 0}, {16, 700, 0, 0, 0}, {32, 400, 1, 0, 0}, {64, 400, 0, 1, 0}, {128, 400, 0, 0, 1},
        {80, 700, 0, 1, 0}, {240, 700, 1, 1, 1},
    };
    for (const auto& c : cases) {
        HFONT font = CreatePrintFont(dc.get(), "Courier New", 10, c.style);
        ASSERT_NE(nullptr, font);
        LOGFONTA f = Attributes(font);
        // 10 points are 3.53 mm; the context's resolution rounds them.
        int tenthsOfMm = MulDiv(MulDiv(10, GetDeviceCaps(dc.get(), LOGPIXELSY), 72), 254,
                                GetDeviceCaps(dc.get(), LOGPIXELSY));
        // At 96 pixels per inch, MulDiv(10, 96, 72) is 13 pixels and 13 * 254 / 96 rounds to 34,
        // so the height must be -34 within one unit. The negative sign asks for character height
        // rather than cell height.
        EXPECT_NEAR(-tenthsOfMm, f.lfHeight, 1) << c.style;
        EXPECT_LT(f.lfHeight, 0);
        EXPECT_STREQ("Courier New", f.lfFaceName);
        EXPECT_EQ(c.weight, f.lfWeight) << c.style;
        EXPECT_EQ(c.italic, f.lfItalic) << c.style;
        EXPECT_EQ(c.underline, f.lfUnderline) << c.style;
        EXPECT_EQ(c.strikeOut, f.lfStrikeOut) << c.style;
        EXPECT_EQ(0, f.lfWidth);
        EXPECT_EQ(0, f.lfEscapement);
        DeleteObject(font);
    }
}

TEST(CallFont, AStyledCopyLivesForOneCall)
{
    MemoryContext dc;
    HFONT base = CreatePrintFont(dc.get(), "Courier New", 10, 0);
    HFONT before = CurrentFont(dc.get());
    HFONT copy = nullptr;
    {
        // Given style bits, CallFont makes a restyled copy of the base with the same height and
        // face and keeps it selected while the object lives. Its destructor selects the earlier
        // font back and deletes the copy.
        CallFont call(dc.get(), base, 16 | 64);
        copy = call.Handle();
        ASSERT_NE(nullptr, copy);
        EXPECT_NE(base, copy);
        EXPECT_EQ(copy, CurrentFont(dc.get()));
        LOGFONTA f = Attributes(copy);
        EXPECT_EQ(700, f.lfWeight);
        EXPECT_EQ(1, f.lfUnderline);
        EXPECT_EQ(Attributes(base).lfHeight, f.lfHeight);
        EXPECT_STREQ("Courier New", f.lfFaceName);
    }
    EXPECT_EQ(before, CurrentFont(dc.get()));
    EXPECT_EQ(0u, GetObjectType(copy));   // deleted: the call leaves no GDI object behind
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(base));
    DeleteObject(base);
}

TEST(CallFont, AFontWithoutStyleIsUsedAsItIs)
{
    MemoryContext dc;
    HFONT base = CreatePrintFont(dc.get(), "Courier New", 10, 32);
    HFONT before = CurrentFont(dc.get());
    {
        // With style 0 the base itself is selected and no copy is made, so the base stays alive
        // and the caller must still delete it.
        CallFont call(dc.get(), base, 0);
        EXPECT_EQ(base, call.Handle());
        EXPECT_EQ(base, CurrentFont(dc.get()));
    }
    EXPECT_EQ(before, CurrentFont(dc.get()));
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(base));
    DeleteObject(base);
}

TEST(CallFont, WithoutAFontTheContextKeepsItsOwn)
{
    MemoryContext dc;
    HFONT before = CurrentFont(dc.get());
    {
        // A null font makes no copy even with style bits, and the context keeps its own font.
        CallFont call(dc.get(), nullptr, 80);
        EXPECT_EQ(nullptr, call.Handle());
        EXPECT_EQ(before, CurrentFont(dc.get()));
    }
    EXPECT_EQ(before, CurrentFont(dc.get()));
}

// The number text follows the digits and decimal point position of the runtime's _fcvt.
// A value that rounds to zero is written as zero with the decimals asked for, where the
// runtime's decimal point position varies.
TEST(FormatDecimal, DigitsAsTheRuntimeConversionGivesThem)
{
    const double values[] = {95.1234, 0.05, -1.5, 100.0, 88.6049, -0.877, 0.0996, 9.9996, 1234567.891,
                             95.6, 0.7, 0.0004, -0.0004, 0.000001234, 3.14159};
    for (double value : values) {
        for (int decimals : {0, 1, 3, 6, 9}) {
            // Empty digits mean the value rounds to zero at that precision, and zero text is
            // expected instead. -0.0004 with 3 decimals would expect "-0.000", and any such value
            // with 0 decimals expects just "0.".
            DecimalDigits ours = RoundToDigits(value, decimals);
            if (ours.digits.empty()) {
                std::string zero = std::string(value < 0 ? "-" : "") + "0." + std::string(decimals, '0');
                EXPECT_EQ(zero, FormatDecimal(value, decimals)) << value << " with " << decimals;
                continue;
            }
            int exponent = 0, sign = 0;
            // _fcvt returns the digits without a point, with the point's position in exponent and
            // a nonzero sign for negatives: 3.14159 with 3 decimals gives "3142" and exponent 1.
            std::string runtime = _fcvt(value, decimals, &exponent, &sign);
            EXPECT_EQ(runtime, ours.digits) << value << " with " << decimals;
            EXPECT_EQ(exponent, ours.exponent) << value << " with " << decimals;
            EXPECT_EQ(sign != 0, ours.negative) << value << " with " << decimals;
        }
    }
}
