// A serial number from the instrument as part of the settings file's name.
#include <gtest/gtest.h>
#include "core/settings/file_name_part.h"
#include "core/settings/settings_names.h"

#include <string>

// Spaces, inner dots, underscores, hyphens and non-ASCII bytes all pass through unchanged.
TEST(SafeFileNamePart, OrdinarySerialNumbersStayAsTheyAre)
{
    for (const char* serial : {"CV100234", "S-1", "U-77", "CV-100234", "A B", "x.y..z", "7086_2", "\xC4\xD6"})
        EXPECT_EQ(serial, SafeFileNamePart(serial));
}

TEST(SafeFileNamePart, CharactersThatLeadElsewhereBecomeUnderscores)
{
    // Slashes, backslashes, colons, wildcards, quotes, angle brackets, pipes and control bytes
    // each become one underscore, and so does a leading dot. In "..", only the first dot changes.
    struct { std::string serial; std::string part; } cases[] = {
        {"..\\..\\x", "_._.._x"},
        {"../x", "_._x"},
        {"A:B", "A_B"},
        {"C:\\Windows\\win", "C__Windows_win"},
        {"*", "_"},
        {"a?b\"c<d>e|f", "a_b_c_d_e_f"},
        {std::string("tab\there\nnul") + std::string(1, '\0') + "x" + "\x7F", "tab_here_nul_x_"},
        {".hidden", "_hidden"},
        {"..", "_."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.part, SafeFileNamePart(c.serial)) << c.serial;
}

TEST(SettingsFilename, SerialNumberNeverLeavesTheFolder)
{
    // The name is folder + base name + "_" + safe part + ".CAL", so "*" gives two underscores in a
    // row.
    struct { const char* serial; const char* name; } cases[] = {
        {"..\\..\\x", "C:\\Cal\\Corvane32__._.._x.CAL"},
        {"A:B", "C:\\Cal\\Corvane32_A_B.CAL"},
        {"*", "C:\\Cal\\Corvane32__.CAL"},
        {"CV100234", "C:\\Cal\\Corvane32_CV100234.CAL"},
    };
    for (const auto& c : cases) {
        char out[520];
        ASSERT_TRUE(ComposeSettingsFilename("C:\\Cal\\", "Corvane32", c.serial, out, sizeof out));
        EXPECT_STREQ(c.name, out) << c.serial;
    }
}
