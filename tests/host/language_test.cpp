// spSetLanguage: texts come from the language module from then on, in every state.
#include <gtest/gtest.h>
#include "instrument_fixture.h"
#include "support/log_reader.h"

#include <algorithm>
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

// A language module made for an older driver lacks the UV dialog and warning 23045: the
// driver's own resources stand in, so the dialog still opens and the warning still reads,
// and the log names what the module lacks.
using IncompleteLanguage = InstrumentTest;

TEST_F(IncompleteLanguage, WhatTheModuleLacksComesFromTheDriver)
{
    LogEnvironment log("1");
    HMODULE language = LoadLibraryA(CORVANE_BIN_DIR "/Corvane32_lang_partial.dll");
    ASSERT_NE(nullptr, language);
    StartEmulator("--tile white --catalog 6834");
    ASSERT_EQ(1, Open());
    ASSERT_NE(0, host_->spSilentWhiteCalibration());
    EXPECT_EQ(1, host_->spSetLanguage(language));
    robot_.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
        SendMessageA(GetDlgItem(dialog, 23381), BM_CLICK, 0, 0);   // 0 % UV
        return IDOK;
    }));
    EXPECT_EQ(0, host_->spSetUVFilter(nullptr));
    ASSERT_EQ(2u, robot_.WindowCount());
    EXPECT_EQ("#32770", robot_.Window(0).className);
    EXPECT_EQ((std::vector<std::string>{"Ok", "Cancel"}), robot_.Window(0).buttons);
    EXPECT_EQ("[T] Warning: 23045", robot_.Window(1).caption);
    EXPECT_EQ("Instrument needs to be calibrated anew", robot_.Window(1).text);
    EXPECT_EQ(0, host_->spIsCalibrated());

    std::vector<std::string> messages = LogMessages(log.ReadLog());
    for (const char* line : {"language module lacks dialog 26024", "language module lacks string 23045"})
        EXPECT_EQ(1, std::count(messages.begin(), messages.end(), line)) << line;
    Close();
    FreeLibrary(language);
}

