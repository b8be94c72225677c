// Firmware and geometry texts of the identity exports.
#include <gtest/gtest.h>
#include "core/instrument/identity_text.h"

TEST(IdentityText, FirmwareShortening)
{
    // The full text is cut to 17 characters, and the short text is the last seven of those.
    // Example: "1.02.0345" has 9 characters, so it loses "1.". Null and empty input give empty
    // texts.
    struct { const char* firmware; const char* full; const char* shortText; } cases[] = {
        {"1.02.0345", "1.02.0345", "02.0345"},
        {"1.02", "1.02", "1.02"},
        {"1234567", "1234567", "1234567"},
        {"12345678", "12345678", "2345678"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQ", "KLMNOPQ"},
        {"", "", ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) {
        FirmwareTexts t = ShortenFirmware(c.firmware);
        EXPECT_EQ(c.full, t.full) << (c.firmware ? c.firmware : "(null)");
        EXPECT_EQ(c.shortText, t.shortText) << (c.firmware ? c.firmware : "(null)");
    }
}

TEST(IdentityText, Geometry)
{
    // A negative code splits into hundreds and remainder, so −1510 gives 15/10 and −1 gives 0/1. A
    // leading 90 is written as d. Zero, positive codes and −32768 give an empty text.
    struct { int16_t code; const char* text; } cases[] = {
        {-4500, "45/0"}, {-9008, "d/8"}, {-1510, "15/10"}, {45, ""}, {0, ""}, {180, ""},
        {200, ""}, {-32768, ""}, {-1, "0/1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, GeometryText(c.code)) << c.code;
}
