// spSetLanguage: texts come from the language module from then on, in every state.
#include <gtest/gtest.h>
#include "instrument_fixture.h"
#include "support/dialog_steps.h"
#include "support/log_reader.h"

#include <algorithm>
#include <ostream>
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

// The shipped modules through the export: a technician sees the driver's boxes, the
// calibration conditions dialog and the tile prompts in the module's language. The texts are
// in the ANSI code page, as the operator robot reads them from the live windows.
namespace {

struct ShippedCase {
    const char* module;
    const char* errorTitle;       // error 23023 from the measuring path
    const char* notCalibrated;
    const char* conditions;       // the calibration conditions dialog's caption
    const char* calibrate;        // and its first button
    const char* prepare;          // the tile prompts' caption
    const char* blackTile;
    const char* whiteTile;
    const char* control;          // the control measurement dialog's caption
    const char* warningTitle;     // warning 23045 after a changed condition
    const char* calibrateAnew;
};

const ShippedCase kShippedCases[] = {
    {"Corvane32_de.dll", "Fehler: 23023", "Das Messger\xe4t muss zuerst kalibriert werden.", "Kalibrierbedingungen",
     "Kalibrieren", "Kalibrierung vorbereiten", "Schwarzstandard auflegen", "Wei\xdfstandard auflegen",
     "KONTROLLMESSUNG", "Warnung: 23045", "Das Messger\xe4t muss neu kalibriert werden"},
    {"Corvane32_fr.dll", "Erreur : 23023", "L'appareil doit d'abord \xeatre \xe9talonn\xe9.", "Conditions d'\xe9talonnage",
     "\xc9talonner", "Pr\xe9paration de l'\xe9talonnage", "Placez le standard noir", "Placez le standard blanc",
     "MESURE DE CONTR\xd4LE", "Avertissement : 23045", "L'appareil doit \xeatre \xe9talonn\xe9 \xe0 nouveau"},
};

void PrintTo(const ShippedCase& c, std::ostream* os)
{
    *os << c.module;
}

class ShippedLanguageHost : public InstrumentTest, public ::testing::WithParamInterface<ShippedCase> {};

} // namespace

TEST_P(ShippedLanguageHost, BoxesDialogAndPromptsSpeakTheLanguage)
{
    const ShippedCase& c = GetParam();
    HMODULE language = LoadLibraryA((std::string(CORVANE_BIN_DIR "/") + c.module).c_str());
    ASSERT_NE(nullptr, language);
    StartEmulator("--tile open --catalog 1234");
    ASSERT_EQ(1, Open());
    EXPECT_EQ(1, host_->spSetLanguage(language));

    float spectrum[31];
    EXPECT_EQ(0, host_->spMeasure(nullptr, spectrum));
    ASSERT_EQ(1u, robot_.WindowCount());
    EXPECT_EQ(c.errorTitle, robot_.Window(0).caption);
    EXPECT_EQ(c.notCalibrated, robot_.Window(0).text);
    EXPECT_EQ(RobotIcon::Exclamation, robot_.Window(0).icon);

    robot_.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
                      WhenShownHook::Run(dialog, [dialog] { Press(dialog, IDOK); });
                      return RobotAnswer::kLeaveOpen;
                  }).For(c.conditions));
    for (int prompt = 0; prompt < 2; ++prompt)
        robot_.Expect(RobotAnswer::Run([this, &c](HWND, const RobotWindow& seen) {
                          bool black = !seen.statics.empty() && seen.statics.front() == c.blackTile;
                          EXPECT_TRUE(Control().Ok(black ? "tile black" : "tile white"));
                          return IDOK;
                      }).For(c.prepare));
    robot_.Expect(RobotAnswer::PressId(IDOK).For(c.control));
    EXPECT_EQ(1, host_->spCalibration(nullptr));
    ASSERT_EQ(5u, robot_.WindowCount());
    EXPECT_EQ(c.conditions, robot_.Window(1).caption);
    ASSERT_FALSE(robot_.Window(1).buttons.empty());
    EXPECT_EQ(c.calibrate, robot_.Window(1).buttons.front());
    for (size_t i : {2u, 3u})
        EXPECT_EQ(c.prepare, robot_.Window(i).caption) << i;
    EXPECT_EQ((std::vector<std::string>{c.blackTile}), robot_.Window(2).statics);
    EXPECT_EQ((std::vector<std::string>{c.whiteTile}), robot_.Window(3).statics);
    EXPECT_EQ(c.control, robot_.Window(4).caption);

    robot_.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
        SendMessageA(GetDlgItem(dialog, 23381), BM_CLICK, 0, 0);   // 0 % UV
        return IDOK;
    }));
    EXPECT_EQ(0, host_->spSetUVFilter(nullptr));
    ASSERT_EQ(7u, robot_.WindowCount());
    EXPECT_EQ(c.warningTitle, robot_.Window(6).caption);
    EXPECT_EQ(c.calibrateAnew, robot_.Window(6).text);
    EXPECT_EQ(RobotIcon::Information, robot_.Window(6).icon);
    Close();
    FreeLibrary(language);
}

INSTANTIATE_TEST_SUITE_P(Modules, ShippedLanguageHost, ::testing::ValuesIn(kShippedCases),
                         [](const ::testing::TestParamInfo<ShippedCase>& info) {
                             return std::string(info.param.module).substr(10, 2);
                         });
