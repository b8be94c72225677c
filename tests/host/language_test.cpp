// spSetLanguage: texts come from the language module from then on, in every state.
#include <gtest/gtest.h>
#include "driver_host.h"

#include <cstring>
#include <string>

namespace {
std::string Manufacturer(const DriverHost& host)
{
    char out[25];
    std::memset(out, 'X', sizeof out);
    host.spGetManufacture(out);
    return std::string(out, strnlen(out, sizeof out));
}
} // namespace

TEST(Language, TextsComeFromTheLanguageModule)
{
    HMODULE language = LoadLibraryA(CORVANE_BIN_DIR "/Corvane32_lang_test.dll");
    ASSERT_NE(nullptr, language);
    {
        DriverHost host;
        EXPECT_EQ("KVX-Velmont", Manufacturer(host));
        EXPECT_EQ(1, host.spSetLanguage(language));
        EXPECT_EQ("[T] KVX-Velmont", Manufacturer(host));
        EXPECT_EQ(1, host.spSetLanguage(nullptr));   // null keeps the language module
        EXPECT_EQ("[T] KVX-Velmont", Manufacturer(host));
        EXPECT_EQ(1, host.spClose());                // and so does closing the driver
        EXPECT_EQ("[T] KVX-Velmont", Manufacturer(host));
    }
    DriverHost reloaded;
    EXPECT_EQ("KVX-Velmont", Manufacturer(reloaded));
    FreeLibrary(language);
}
