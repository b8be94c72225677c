// spSetLanguage: texts come from the language module from then on, in every state.
#include <gtest/gtest.h>
#include "instrument_fixture.h"
#include "status_window.h"
#include "support/dialog_resource.h"
#include "support/dialog_steps.h"
#include "support/log_reader.h"
#include "support/window_survey.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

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

// The shipped modules through the export: a technician sees every box and dialog of the
// driver, and the status texts in the host's window, in the module's language. The texts are
// in the ANSI code page, as the operator robot reads them from the live windows.
namespace {

constexpr int kConditionsDialog = 26016, kBlackPrompt = 26006, kWhitePrompt = 26001, kControlDialog = 26010;
constexpr int kBlackTransmissionPrompt = 26007, kWhiteTransmissionPrompt = 26004, kGreenPrompt = 26101;
constexpr int kAbsoluteWhiteDialog = 26015, kUvDialog = 26024, kApertureDialog = 26029, kSpecularDialog = 26009,
              kCutOffDialog = 26008;
constexpr int kAbsWhiteButton = 23778, kUvExcludedRadio = 23381;
constexpr int kConditionLabel = 23173, kTimeLabel = 23172;

struct ShippedCase {
    const char* module;
    // Texts the language writes as English does; any other English text of a template that
    // a live dialog still shows was left untranslated.
    std::vector<std::string> sameAsEnglish;
    const char* errorTitle;       // error 23023 from the measuring path
    const char* notCalibrated;
    const char* conditions;       // the calibration conditions dialog's caption
    const char* calibrate;        // and its first button
    const char* conditionLabel;   // the labels it writes beside the last calibration
    const char* timeLabel;
    const char* prepare;          // the tile prompts' caption
    const char* blackTile;
    const char* whiteTile;
    const char* blackTransmission;   // the transmission prompts' captions
    const char* whiteTransmission;
    const char* greenTile;
    const char* control;          // the control measurement dialog's caption
    const char* print;            // and its Print button
    const char* warningTitle;     // warning 23045 after a changed condition
    const char* calibrateAnew;
    const char* uvIncluded;       // the option dialogs: a text of each, and their Cancel
    const char* apertureGroup;
    const char* specularTitle;
    const char* cutOffTitle;
    const char* cancel;
    const char* whiteFiles;       // the file dialog's title for the tile's certificate files
    const char* absoluteWhite;    // the absolute white values dialog's caption
    const char* save;             // and its Save button
    const char* apertureLabel;    // status texts in the host's target window
    const char* specularLabel;
    const char* specularExcluded;
    const char* cutOffLabel;
    const char* cutOffNone;
    const char* flashesLabel;
};

const ShippedCase kShippedCases[] = {
    {"Corvane32_de.dll", {"&OK", "UV % :", "0 % UV (Filter FL40 = UVEXC)", "UV-Filter"},
     "Fehler: 23023", "Das Messger\xe4t muss zuerst kalibriert werden.", "Kalibrierbedingungen",
     "Kalibrieren", "Kalibriert mit:", "Kalibriert am:", "Kalibrierung vorbereiten", "Schwarzstandard auflegen",
     "Wei\xdfstandard auflegen", "TRANSMISSION: Objektiv abdecken ", "TRANSMISSION: Wei\xdfstandard kalibrieren",
     "Gr\xfcnstandard auflegen", "KONTROLLMESSUNG", "Drucken", "Warnung: 23045",
     "Das Messger\xe4t muss neu kalibriert werden", "100 % UV (Filter aus = UVINC)", "Messblende", "Glanzanteil",
     "Kantenfilter", "Abbrechen", "Absolutwei\xdfwerte laden:", "Eingabe der Absolutwei\xdfwerte", "Speichern",
     "Messblende:", "Glanz:", "AUSGESCHL.", "UV-Filter:", "KEINER", "Blitze:"},
    {"Corvane32_fr.dll", {"&OK", "UV % :"},
     "Erreur : 23023", "L'appareil doit d'abord \xeatre \xe9talonn\xe9.", "Conditions d'\xe9talonnage",
     "\xc9talonner", "\xc9talonn\xe9 en :", "\xc9talonn\xe9 le :", "Pr\xe9paration de l'\xe9talonnage",
     "Placez le standard noir", "Placez le standard blanc", "TRANSMISSION : obturation de l'objectif ",
     "TRANSMISSION : \xe9talonnage du blanc", "Placez le standard vert", "MESURE DE CONTR\xd4LE", "Imprimer",
     "Avertissement : 23045", "L'appareil doit \xeatre \xe9talonn\xe9 \xe0 nouveau", "100 % UV (sans filtre = UVINC)",
     "Ouverture", "Comp. sp\xe9" "culaire", "Filtre de coupure", "Annuler", "Chargement des valeurs de blanc absolu :",
     "Saisie des valeurs de blanc absolu", "Enregistrer", "Ouverture :", "Sp\xe9" "culaire :", "EXCL.",
     "Filtre UV :", "AUCUN", "Flashs :"},
};

void PrintTo(const ShippedCase& c, std::ostream* os)
{
    *os << c.module;
}

// Whether a window shows this text (a mnemonic's '&' aside) in one of its controls.
bool Shows(const RobotWindow& seen, const std::string& text)
{
    return std::any_of(seen.controls.begin(), seen.controls.end(),
                       [&](const RobotControl& c) { return WithoutMnemonics(c.text) == text; });
}

// The text of the control `id` as the window showed it.
std::string ControlText(const RobotWindow& seen, int id)
{
    for (const RobotControl& c : seen.controls)
        if (c.id == id)
            return c.text;
    return "(no control " + std::to_string(id) + ")";
}

std::string ControlTexts(const RobotWindow& seen)
{
    std::string all;
    for (const RobotControl& c : seen.controls)
        all += "[" + c.text + "] ";
    return all;
}

// The texts of the driver's English template `dialogId` that the live window still shows
// where the template has them: its caption and each control, in the template's order. Texts
// the driver writes while the dialog opens are empty in the template and checked by the test
// itself; icon controls hold a resource name, no text.
std::vector<std::string> EnglishLeft(HMODULE driver, int dialogId, const RobotWindow& seen,
                                     const std::vector<std::string>& sameAsEnglish)
{
    DialogResource english = ReadDialogResource(driver, dialogId);
    if (!english.found)
        return {"no dialog " + std::to_string(dialogId) + " in the driver"};
    static const std::regex wavelength("[0-9]+ nm");   // a number and its unit read alike everywhere
    auto left = [&](const std::string& shown, const std::string& text) {
        return !text.empty() && shown == text && !std::regex_match(text, wavelength) &&
               std::find(sameAsEnglish.begin(), sameAsEnglish.end(), text) == sameAsEnglish.end();
    };
    std::vector<std::string> found;
    if (left(seen.caption, english.caption))
        found.push_back("caption " + seen.caption);
    if (english.items.size() != seen.controls.size())
        found.push_back(std::to_string(seen.controls.size()) + " controls for " +
                        std::to_string(english.items.size()) + " of the template");
    for (size_t i = 0; i < std::min(english.items.size(), seen.controls.size()); ++i) {
        const DialogResourceItem& item = english.items[i];
        bool icon = lstrcmpiA(item.className.c_str(), "Static") == 0 && (item.style & SS_TYPEMASK) == SS_ICON;
        if (!icon && left(seen.controls[i].text, item.text))
            found.push_back(item.text);
    }
    return found;
}

class ShippedLanguageHost : public InstrumentTest, public ::testing::WithParamInterface<ShippedCase> {
protected:
    void SetUp() override
    {
        language_ = LoadLibraryA((std::string(CORVANE_BIN_DIR "/") + GetParam().module).c_str());
        ASSERT_NE(nullptr, language_);
    }
    void TearDown() override
    {
        Close();
        if (language_)
            FreeLibrary(language_);
    }
    std::vector<std::string> EnglishLeftIn(int dialogId, const RobotWindow& seen) const
    {
        return EnglishLeft(host_->Module(), dialogId, seen, GetParam().sameAsEnglish);
    }

    HMODULE language_ = nullptr;
};

} // namespace

TEST_P(ShippedLanguageHost, BoxesDialogAndPromptsSpeakTheLanguage)
{
    const ShippedCase& c = GetParam();
    StartEmulator("--tile open --catalog 1234");
    ASSERT_EQ(1, Open());
    EXPECT_EQ(1, host_->spSetLanguage(language_));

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
    RobotWindow conditions = robot_.Window(1);
    EXPECT_EQ(c.conditions, conditions.caption);
    ASSERT_FALSE(conditions.buttons.empty());
    EXPECT_EQ(c.calibrate, conditions.buttons.front());
    EXPECT_EQ(c.conditionLabel, ControlText(conditions, kConditionLabel));
    EXPECT_EQ(c.timeLabel, ControlText(conditions, kTimeLabel));
    for (size_t i : {2u, 3u})
        EXPECT_EQ(c.prepare, robot_.Window(i).caption) << i;
    EXPECT_EQ((std::vector<std::string>{c.blackTile}), robot_.Window(2).statics);
    EXPECT_EQ((std::vector<std::string>{c.whiteTile}), robot_.Window(3).statics);
    EXPECT_EQ(c.control, robot_.Window(4).caption);
    EXPECT_TRUE(Shows(robot_.Window(4), c.print)) << ControlTexts(robot_.Window(4));
    struct { size_t window; int dialog; } seen[] = {
        {1, kConditionsDialog}, {2, kBlackPrompt}, {3, kWhitePrompt}, {4, kControlDialog}};
    for (const auto& s : seen)
        EXPECT_EQ(std::vector<std::string>{}, EnglishLeftIn(s.dialog, robot_.Window(s.window))) << s.dialog;

    robot_.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
        SendMessageA(GetDlgItem(dialog, kUvExcludedRadio), BM_CLICK, 0, 0);
        return IDOK;
    }));
    EXPECT_EQ(0, host_->spSetUVFilter(nullptr));
    ASSERT_EQ(7u, robot_.WindowCount());
    EXPECT_EQ(c.warningTitle, robot_.Window(6).caption);
    EXPECT_EQ(c.calibrateAnew, robot_.Window(6).text);
    EXPECT_EQ(RobotIcon::Information, robot_.Window(6).icon);
}

// The other tile prompts: the transmission steps, with the measurement mode a settings file
// holds, and the green tile check the host asks for.
TEST_P(ShippedLanguageHost, TransmissionAndGreenPromptsSpeakTheLanguage)
{
    const ShippedCase& c = GetParam();
    StartEmulator("--tile open --catalog 1234");
    CreateDirectoryA(CalibrationFolder().c_str(), nullptr);
    WritePrivateProfileStringA("CONFIG", "MeasMode", "1", (CalibrationFolder() + "\\Corvane32_CV100234.CAL").c_str());
    ASSERT_EQ(1, Open());
    EXPECT_EQ(1, host_->spSetLanguage(language_));
    host_->spSetGreenOption(1);
    robot_.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
                      WhenShownHook::Run(dialog, [dialog] { Press(dialog, IDOK); });
                      return RobotAnswer::kLeaveOpen;
                  }).For(c.conditions));
    for (const char* tile : {"tile black", "tile white", "tile green"})
        robot_.Expect(RobotAnswer::Run([this, tile](HWND, const RobotWindow&) {
            EXPECT_TRUE(Control().Ok(tile)) << tile;
            return IDOK;
        }));
    host_->spCalibration(nullptr);
    ASSERT_EQ(4u, robot_.WindowCount());
    const struct { size_t window; int dialog; const char* caption; } prompts[] = {
        {1, kBlackTransmissionPrompt, c.blackTransmission},
        {2, kWhiteTransmissionPrompt, c.whiteTransmission},
        {3, kGreenPrompt, c.prepare},
    };
    for (const auto& p : prompts) {
        EXPECT_EQ(p.caption, robot_.Window(p.window).caption) << p.dialog;
        EXPECT_EQ(std::vector<std::string>{}, EnglishLeftIn(p.dialog, robot_.Window(p.window))) << p.dialog;
    }
    EXPECT_EQ((std::vector<std::string>{c.greenTile}), robot_.Window(3).statics);
}

// The four option dialogs, opened by their setters and cancelled, on a d/8 instrument (the
// specular dialog opens only there).
TEST_P(ShippedLanguageHost, OptionDialogsSpeakTheLanguage)
{
    const ShippedCase& c = GetParam();
    StartEmulator("--tile white --catalog 6834");
    ASSERT_EQ(1, Open());
    EXPECT_EQ(1, host_->spSetLanguage(language_));
    const struct {
        const char* setter;
        int dialog;
        const char* text;
        std::function<void()> open;
    } dialogs[] = {
        {"spSetUVFilter", kUvDialog, c.uvIncluded, [this] { host_->spSetUVFilter(nullptr); }},
        {"spSetSpot", kApertureDialog, c.apertureGroup, [this] { host_->spSetSpot(nullptr); }},
        {"spSetSpecular", kSpecularDialog, c.specularTitle, [this] { host_->spSetSpecular(nullptr); }},
        {"spSetCutOff", kCutOffDialog, c.cutOffTitle, [this] { host_->spSetCutOff(nullptr); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.setter);
        size_t before = robot_.WindowCount();
        robot_.Expect(RobotAnswer::PressId(IDCANCEL));
        d.open();
        ASSERT_EQ(before + 1, robot_.WindowCount());
        RobotWindow seen = robot_.Window(before);
        EXPECT_TRUE(Shows(seen, d.text)) << ControlTexts(seen);
        EXPECT_TRUE(Shows(seen, c.cancel)) << ControlTexts(seen);
        EXPECT_EQ(std::vector<std::string>{}, EnglishLeftIn(d.dialog, seen));
    }
}

// The absolute white values, opened with the conditions dialog's Abs.white command: with no
// values stored yet, the file dialog for the tile's certificate files comes first.
TEST_P(ShippedLanguageHost, AbsoluteWhiteDialogSpeaksTheLanguage)
{
    const ShippedCase& c = GetParam();
    StartEmulator("--tile open --catalog 1234");
    ASSERT_EQ(1, Open());
    EXPECT_EQ(1, host_->spSetLanguage(language_));
    robot_.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
                      WhenShownHook::Run(dialog, [dialog] {
                          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kAbsWhiteButton, BN_CLICKED),
                                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, kAbsWhiteButton)));
                          Press(dialog, IDCANCEL);
                      });
                      return RobotAnswer::kLeaveOpen;
                  }).For(c.conditions));
    const std::string certificate = std::string(CORVANE_TEST_DATA_DIR) + "\\whitese.dat";
    robot_.Expect(RobotAnswer::Run([certificate](HWND dialog, const RobotWindow&) {
                      WhenShownHook::Run(dialog, [dialog, certificate] { ChooseFile(dialog, certificate); });
                      return RobotAnswer::kLeaveOpen;
                  }).For(c.whiteFiles));
    robot_.Expect(RobotAnswer::PressId(IDCANCEL).For(c.absoluteWhite));
    host_->spCalibration(nullptr);
    ASSERT_EQ(3u, robot_.WindowCount());
    EXPECT_EQ(c.whiteFiles, robot_.Window(1).caption);
    RobotWindow white = robot_.Window(2);
    EXPECT_EQ(c.absoluteWhite, white.caption);
    EXPECT_TRUE(Shows(white, c.save)) << ControlTexts(white);
    EXPECT_EQ(std::vector<std::string>{}, EnglishLeftIn(kAbsoluteWhiteDialog, white));
}

// The status texts that the optical getters write into the host's target window.
TEST_P(ShippedLanguageHost, StatusTextsInTheTargetWindowSpeakTheLanguage)
{
    const ShippedCase& c = GetParam();
    StartEmulator("--tile white --catalog 1234");
    ASSERT_EQ(1, Open());
    StatusWindow status({22088, 22089, 22095, 22100, 22101, 22103, 22104, 22117, 22119, 22120, 22121, 22126});
    EXPECT_EQ(1, host_->spSetTheTargetWindow(status.Handle()));
    EXPECT_EQ(1, host_->spSetLanguage(language_));
    EXPECT_EQ(1, host_->spSetUVExcluded());   // the cut-off filter then reads as none
    host_->spSetSpectroParams();
    const struct { int control; const char* text; } texts[] = {
        {22095, c.apertureLabel}, {22101, c.specularLabel}, {22100, c.specularExcluded},
        {22089, c.cutOffLabel},   {22088, c.cutOffNone},    {22104, c.flashesLabel},
    };
    for (const auto& t : texts)
        EXPECT_EQ(t.text, status.Text(t.control)) << t.control;
}

INSTANTIATE_TEST_SUITE_P(Modules, ShippedLanguageHost, ::testing::ValuesIn(kShippedCases),
                         [](const ::testing::TestParamInfo<ShippedCase>& info) {
                             return std::string(info.param.module).substr(10, 2);
                         });

// A language module may bring icons of its own: the driver's dialogs then show the module's
// icons, whether the host set the module before it opened the driver (which loads the driver
// icon) or afterwards. The test module's icons are all one solid magenta.
namespace {

constexpr COLORREF kModuleIconColour = RGB(255, 0, 255);

struct IconCase {
    const char* name;
    bool setBeforeOpen;
};

const IconCase kIconCases[] = {{"SetBeforeOpen", true}, {"SetAfterOpen", false}};

void PrintTo(const IconCase& c, std::ostream* os)
{
    *os << c.name;
}

// The colour in the middle of what a control shows of an icon drawn at its top-left corner
// (32 by 32 pixels), once its dialog has painted: read from the control's own device
// context, as the screen shows it.
COLORREF PaintedColour(HWND control)
{
    UpdateWindow(GetParent(control));
    RECT client;
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    COLORREF colour = GetPixel(dc, std::min<LONG>(client.right, 32) / 2, std::min<LONG>(client.bottom, 32) / 2);
    ReleaseDC(control, dc);
    return colour;
}

HWND IconControl(HWND dialog)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return child;
    return nullptr;
}

::testing::AssertionResult IsModuleIcon(COLORREF colour)
{
    auto within = [](int a, int b) { return std::abs(a - b) <= 24; };
    if (within(GetRValue(colour), GetRValue(kModuleIconColour)) &&
        within(GetGValue(colour), GetGValue(kModuleIconColour)) && within(GetBValue(colour), GetBValue(kModuleIconColour)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "painted colour " << int(GetRValue(colour)) << ","
                                         << int(GetGValue(colour)) << "," << int(GetBValue(colour))
                                         << ", not the module's magenta";
}

class LanguageIcons : public InstrumentTest, public ::testing::WithParamInterface<IconCase> {};

} // namespace

TEST_P(LanguageIcons, DialogsPaintTheModulesIcons)
{
    HMODULE language = LoadLibraryA(CORVANE_BIN_DIR "/Corvane32_lang_icon.dll");
    ASSERT_NE(nullptr, language);
    StartEmulator("--tile open --catalog 1234");
    Load();
    if (GetParam().setBeforeOpen) {
        EXPECT_EQ(1, host_->spSetLanguage(language));
    }
    ASSERT_EQ(1, Open());
    if (!GetParam().setBeforeOpen) {
        EXPECT_EQ(1, host_->spSetLanguage(language));
    }

    COLORREF driverIcon = CLR_INVALID, blackTile = CLR_INVALID, whiteTile = CLR_INVALID;
    robot_.Expect(RobotAnswer::Run([&driverIcon](HWND dialog, const RobotWindow&) {
                      WhenShownHook::Run(dialog, [dialog, &driverIcon] {
                          driverIcon = PaintedColour(GetDlgItem(dialog, 23160));
                          Press(dialog, IDOK);
                      });
                      return RobotAnswer::kLeaveOpen;
                  }).For("Calibration conditions"));
    for (auto tile : {std::make_pair("tile black", &blackTile), std::make_pair("tile white", &whiteTile)})
        robot_.Expect(RobotAnswer::Run([this, tile](HWND dialog, const RobotWindow&) {
                          WhenShownHook::Run(dialog, [this, dialog, tile] {
                              *tile.second = PaintedColour(IconControl(dialog));
                              EXPECT_TRUE(Control().Ok(tile.first));
                              Press(dialog, IDOK);
                          });
                          return RobotAnswer::kLeaveOpen;
                      }).For("Prepare for calibration"));
    robot_.Expect(RobotAnswer::PressId(IDOK).For("CONTROL MEASUREMENT"));
    EXPECT_EQ(1, host_->spCalibration(nullptr));
    ASSERT_EQ(4u, robot_.WindowCount());
    EXPECT_TRUE(IsModuleIcon(driverIcon)) << "the conditions dialog's driver icon";
    EXPECT_TRUE(IsModuleIcon(blackTile)) << "the black tile prompt's icon";
    EXPECT_TRUE(IsModuleIcon(whiteTile)) << "the white tile prompt's icon";
    Close();
    FreeLibrary(language);
}

INSTANTIATE_TEST_SUITE_P(Modules, LanguageIcons, ::testing::ValuesIn(kIconCases),
                         [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });
