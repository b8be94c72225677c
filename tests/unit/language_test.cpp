// After a language module is named, texts and icons come from it.
#include <gtest/gtest.h>

#include "module/module_records.h"
#include "support/operator_robot.h"
#include "support/test_paths.h"
#include "messages/message_box.h"

namespace {

// SetUp only loads the test language module; each test points hResources where it needs it, and
// TearDown always puts the saved module back.
class LanguageModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = hResources;
        std::string path = ExecutableDirectory() + "\\Corvane32_lang_test.dll";
        // Loaded as a data file, the module supplies resources only and none of its code runs.
        language_ = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, language_) << path;
    }
    void TearDown() override
    {
        hResources = saved_;
        if (language_)
            FreeLibrary(language_);
    }
    HMODULE saved_ = nullptr;
    HMODULE language_ = nullptr;
};

} // namespace

TEST_F(LanguageModule, ErrorMessageComesTranslated)
{
    // The robot is created before the message box, so it can record the window that the call
    // shows.
    OperatorRobot robot;
    hResources = language_;
    EXPECT_EQ(23008, ShowErrorMessage(nullptr, 23008));
    ASSERT_EQ(1u, robot.WindowCount());
    EXPECT_EQ("[T] Error: 23008", robot.Window(0).caption);
    EXPECT_EQ("[T] Number must be bigger than 0", robot.Window(0).text);
    EXPECT_EQ(RobotIcon::Exclamation, robot.Window(0).icon);
}

// Each id from 23000 to 24102 that has text in the executable must have the same text in the
// module with "[T] " in front; ids without text must stay empty there. 114 ids carry text.
TEST_F(LanguageModule, EveryTextOfTheTableIsTranslated)
{
    size_t rows = 0;
    for (UINT id = 23000; id <= 24102; ++id) {
        // hResources is switched for every id, because LoadResString reads from whichever module
        // hResources names at the time of the call.
        hResources = GetModuleHandleA(nullptr);
        std::string original = LoadResString(id);
        hResources = language_;
        std::string translated = LoadResString(id);
        if (original.empty()) {
            EXPECT_EQ("", translated) << id;
            continue;
        }
        ++rows;
        EXPECT_EQ("[T] " + original, translated) << id;
    }
    EXPECT_EQ(114u, rows);
}

TEST_F(LanguageModule, HoldsTheSameIcons)
{
    for (const char* name : {"CORVANE2", "BLACKCARD", "BLACKICON", "GREENICON", "WHITEICON"}) {
        // The icons are loaded from the language module directly, without going through
        // hResources.
        HICON icon = static_cast<HICON>(LoadImageA(language_, name, IMAGE_ICON, 32, 32, 0));
        EXPECT_NE(nullptr, icon) << name;
        if (icon)
            DestroyIcon(icon);
    }
}
