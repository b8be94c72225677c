// The printed control report in the language of the module the host set: a calibration
// through the export with the shipped module, Print in the control measurement, and the
// spooled page read back (UTF-8, as ghostscript extracts it). No certificate is loaded, so
// the page says so in the language.
#include "instrument_fixture.h"
#include "spool_capture.h"

#include "support/dialog_steps.h"

#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int kPrint = 23168;

struct ReportCase {
    const char* module;
    const char* conditions;      // the captions the operator answers, in the ANSI code page
    const char* prepare;
    const char* control;
    std::vector<std::string> texts;   // what the page says in the language, in UTF-8
    const char* date;                 // the calibration time's line, as a regular expression
};

const ReportCase kReportCases[] = {
    {"Corvane32_de.dll", "Kalibrierbedingungen", "Kalibrierung vorbereiten", "KONTROLLMESSUNG",
     {"KONTROLLMESSUNG", "Messgerät und Seriennummer:", "Kalibriert am:", "Kalibriert mit:", "Messblende:",
      "Glanz:", "AUSGESCHL.", "UV-Filter:", "KEINER", "Kontrollmessung:", "Absolutweißwerte:", "Differenz:",
      "Keine zertifizierten Werte geladen: Zertifikat des Weißstandards laden."},
     "[0-9]{2}\\.[0-9]{2}\\.[0-9]{2} um [0-9]{2}:[0-9]{2} Uhr"},
    {"Corvane32_fr.dll", "Conditions d'\xe9talonnage", "Pr\xe9paration de l'\xe9talonnage", "MESURE DE CONTR\xd4LE",
     {"MESURE DE CONTRÔLE", "Appareil et n° de série :", "Étalonné le :", "Étalonné en :", "Ouverture :",
      "Spéculaire :", "Filtre UV :", "AUCUN", "Mesure de contrôle :", "Blanc absolu :",
      "Écart :", "Aucune valeur certifiée chargée : chargez le certificat du standard blanc."},
     "[0-9]{2}/[0-9]{2}/[0-9]{2} à [0-9]{2}:[0-9]{2}"},
};

// The English report's texts that read otherwise in both languages.
const char* const kEnglishTexts[] = {"CONTROL MEASUREMENT", "Instrument and Serial No.:", "Calibration time:",
                                     "Calibration condition:", "Aperture:", "Specular:", "Cut-off:", "NONE",
                                     "Control Measurement:", "Absolute white values:", "Difference:",
                                     "No certified values loaded"};

void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.module;
}

// The page with every run of blanks and line ends as one blank: the extraction spaces the
// words of one printed text as the font's advances put them.
std::string OneBlankBetweenWords(const std::string& page)
{
    std::string text;
    for (const std::string& line : Lines(page))
        for (const std::string& word : Words(line))
            text += word + " ";
    return " " + text;
}

class LanguageReport : public InstrumentTest, public ::testing::WithParamInterface<ReportCase> {};

} // namespace

TEST_P(LanguageReport, PrintedReportSpeaksTheLanguage)
{
    const ReportCase& c = GetParam();
    HMODULE language = LoadLibraryA((std::string(CORVANE_BIN_DIR "/") + c.module).c_str());
    ASSERT_NE(nullptr, language);
    StartEmulator("--tile open --catalog 1234");
    ASSERT_EQ(1, Open());
    EXPECT_EQ(1, host_->spSetLanguage(language));
    SpoolCapture spool("language_report");

    robot_.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
                      WhenShownHook::Run(dialog, [dialog] { Press(dialog, IDOK); });
                      return RobotAnswer::kLeaveOpen;
                  }).For(c.conditions));
    for (const char* tile : {"tile black", "tile white"})
        robot_.Expect(RobotAnswer::Run([this, tile](HWND, const RobotWindow&) {
                          EXPECT_TRUE(Control().Ok(tile)) << tile;
                          return IDOK;
                      }).For(c.prepare));
    robot_.Expect(RobotAnswer::PressId(kPrint).For(c.control));
    EXPECT_EQ(1, host_->spCalibration(nullptr));
    ASSERT_EQ(4u, robot_.WindowCount());

    std::vector<std::string> pages = spool.Pages();
    ASSERT_EQ(1u, pages.size());
    const std::string page = OneBlankBetweenWords(pages[0]);
    for (const std::string& text : c.texts)
        EXPECT_NE(std::string::npos, page.find(" " + text + " ")) << text << "\n" << pages[0];
    for (const char* english : kEnglishTexts)
        EXPECT_EQ(std::string::npos, page.find(english)) << english;
    EXPECT_TRUE(std::regex_search(page, std::regex(c.date))) << c.date << "\n" << pages[0];
    Close();
    FreeLibrary(language);
}

INSTANTIATE_TEST_SUITE_P(Modules, LanguageReport, ::testing::ValuesIn(kReportCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                             return std::string(info.param.module).substr(10, 2);
                         });
