// Pictures of the calibration conditions, the white tile prompt and the absolute white values
// in each shipped language, beside the English ones of the other DialogPictures tests: the
// dialogs as a technician sees them once the host has set the language module.
#include "unit/absolute_white_fixture.h"

#include "core/text_copy.h"
#include "dialog_pictures.h"
#include "resource_ids.h"
#include "support/test_paths.h"
#include "ui/absolute_white_dialog.h"
#include "ui/prompt_dialog.h"

#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// The code selects the language module file and ends each picture's name; the other fields are the
// captions and text expected in that language.
struct Language {
    const char* code;
    const char* conditionsCaption;
    const char* promptCaption;
    const char* whiteTileText;
    const char* absoluteWhiteCaption;
};

// Texts in the ANSI code page, as the dialogs give them.
const Language kLanguages[] = {
    {"de", "Kalibrierbedingungen", "Kalibrierung vorbereiten", "Wei\xdfstandard auflegen",
     "Eingabe der Absolutwei\xdfwerte"},
    {"fr", "Conditions d'\xe9talonnage", "Pr\xe9paration de l'\xe9talonnage", "Placez le standard blanc",
     "Saisie des valeurs de blanc absolu"},
};

// Lets gtest print a parameter by its code instead of dumping the structure's bytes.
void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.code;
}

// Captions longer than 127 characters come back cut short.
std::string Caption(HWND window)
{
    char text[128] = {0};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

class LanguagePictures : public DialogPictures, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        // The base setup runs first; only then is hResources pointed at the language module, so
        // dialogs created in the test take their templates and texts from it.
        DialogPictures::SetUp();
        // For "de" this gives the executable's folder followed by \Corvane32_de.dll.
        std::string path = ExecutableDirectory() + "\\Corvane32_" + GetParam().code + ".dll";
        module_ = LoadLibraryA(path.c_str());
        ASSERT_NE(nullptr, module_) << path;
        // The previous module is saved only once loading has succeeded, which is why TearDown puts
        // it back only when module_ is set.
        saved_ = hResources;
        hResources = module_;
    }
    void TearDown() override
    {
        if (module_) {
            hResources = saved_;
            FreeLibrary(module_);
        }
        DialogPictures::TearDown();
    }
    // For "fr", Name("prompt-white") gives "prompt-white-fr".
    std::string Name(const char* dialog) const { return std::string(dialog) + "-" + GetParam().code; }

private:
    HMODULE module_ = nullptr;
    HMODULE saved_ = nullptr;
};

} // namespace

TEST_P(LanguagePictures, CalibrationConditions)
{
    // As in the English picture: a 45/0 instrument calibrated with the medium plate.
    CopyText(Device().szCatalogNumber, "1234");
    Device().nSpecular = 0;
    // A fixed calibration time, so the picture is the same on every run.
    Device().tCalibTime = 1700000000;
    Device().dPortPlateSizeInchesAtCalibrate = 0.5;
    Device().nUVModeAtCalibrate = 0;
    // The global firmware text is changed only for the dialog's creation and restored before any
    // assertion, so an early return cannot leave it changed for later tests.
    char firmware[sizeof szFirmwareFull];
    CopyText(firmware, szFirmwareFull);
    CopyText(szFirmwareFull, "2.14.3");
    ShownDialog d(IDD_CALIBRATION_CONDITIONS, Calibration);
    CopyText(szFirmwareFull, firmware);
    ASSERT_NE(nullptr, d.get());
    EXPECT_EQ(GetParam().conditionsCaption, Caption(d.get()));
    SavePicture(d.get(), Name("calibration-conditions"));
}

TEST_P(LanguagePictures, WhiteTilePrompt)
{
    ShownDialog d(IDD_PROMPT_WHITE, PromptDialogProcedure);
    ASSERT_NE(nullptr, d.get());
    EXPECT_EQ(GetParam().promptCaption, Caption(d.get()));
    EXPECT_EQ(GetParam().whiteTileText, d.FirstText());
    SavePicture(d.get(), Name("prompt-white"));
}

TEST_P(LanguagePictures, AbsoluteWhite)
{
    SampleCertificate se = LoadSample("whitese.dat");
    // The values read from whitese.dat become the device's absolute white values that the dialog
    // shows.
    std::copy(se.values.begin(), se.values.end(), Device().fAbsWhiteSE);
    ShownDialog d(IDD_ABSOLUTE_WHITE, AbsoluteWhiteDialog);
    ASSERT_NE(nullptr, d.get());
    EXPECT_EQ(GetParam().absoluteWhiteCaption, Caption(d.get()));
    SavePicture(d.get(), Name("absolute-white"));
}

// The name generator gives each instance its language code, as in CalibrationConditions/de.
INSTANTIATE_TEST_SUITE_P(DialogPictures, LanguagePictures, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });
