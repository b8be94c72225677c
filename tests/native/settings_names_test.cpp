// The settings file's name and the calibration-time key.
#include <gtest/gtest.h>
#include "core/settings/settings_names.h"

#include <string>

TEST(SettingsFilename, SerialNumberJoinsTheNameWithAnUnderscore)
{
    // The directory is joined exactly as given, with no separator added, so "D:\Common" runs
    // straight into the file name. An empty or null serial drops both the underscore and the
    // serial.
    struct { const char* directory; const char* serial; const char* name; } cases[] = {
        {"C:\\Data\\", "", "C:\\Data\\Corvane32.CAL"},
        {"C:\\Data\\", nullptr, "C:\\Data\\Corvane32.CAL"},
        {"C:\\Data\\", "S1234", "C:\\Data\\Corvane32_S1234.CAL"},
        {"", "S1234", "Corvane32_S1234.CAL"},
        {"D:\\Common", "", "D:\\CommonCorvane32.CAL"},   // the directory text is used as given
    };
    for (const auto& c : cases) {
        char out[520];
        EXPECT_TRUE(ComposeSettingsFilename(c.directory, "Corvane32", c.serial, out, sizeof out));
        EXPECT_STREQ(c.name, out) << c.directory << " / " << (c.serial ? c.serial : "(null)");
    }
}

TEST(SettingsFilename, NameThatDoesNotFitLeavesTheBufferEmpty)
{
    char out[520];
    // The budget is 520 bytes, which is 519 characters plus the terminator. With 13 characters for
    // "Corvane32.CAL", 506 'd's make exactly 519, and one more must be refused.
    std::string fits(520 - 1 - std::string("Corvane32.CAL").size(), 'd');
    EXPECT_TRUE(ComposeSettingsFilename(fits, "Corvane32", "", out, sizeof out));
    EXPECT_EQ(519u, std::string(out).size());

    std::string tooLong = fits + "d";
    EXPECT_FALSE(ComposeSettingsFilename(tooLong, "Corvane32", "", out, sizeof out));
    // A refused name leaves an empty string rather than a truncated path. An oversized serial is
    // refused the same way.
    EXPECT_STREQ("", out);
    EXPECT_FALSE(ComposeSettingsFilename("C:\\", "Corvane32", std::string(600, 's').c_str(), out,
                                         sizeof out));
    EXPECT_STREQ("", out);
}

TEST(CalibTimeKeyName, DependsOnGeometryAndSpecularMode)
{
    // The 45-degree geometry always gets the plain key. Otherwise any nonzero specular value, 1 or
    // 5, selects the included key, and zero selects the excluded one.
    struct { int is45; int specular; const char* key; } cases[] = {
        {0, 1, "CalibTime_INC"}, {0, 5, "CalibTime_INC"}, {0, 0, "CalibTime_EXC"},
        {1, 0, "CalibTime"},     {1, 1, "CalibTime"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.key, CalibTimeKeyName(c.is45, c.specular)) << c.is45 << "/" << c.specular;
}
