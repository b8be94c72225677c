// Message boxes by string id, the aperture warning and the dialog helpers, answered by the
// operator robot.
#include <gtest/gtest.h>

#include "module/module_records.h"
#include "support/dialog_template.h"
#include "support/operator_robot.h"
#include "ui/aperture_warning.h"
#include "ui/dialog_helpers.h"
#include "messages/message_box.h"
#include "support/resource_module.h"

#include <string>

namespace {

// The fixture loads the test program's string resources and holds the robot that records each box
// the tests inspect.
class Messages : public ::testing::Test {
protected:
    TestProgramResources resources_;
    OperatorRobot robot_;
};

const int kValueEdit = 100;

// The procedure returns TRUE only for WM_INITDIALOG, which lets the system set the default focus;
// every other message gets default handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// A hidden modeless dialog with one edit, destroyed with the object.
class ValueDialog {
public:
    // The template has no WS_VISIBLE, so the dialog stays hidden. It has no parent and is built
    // from the running module.
    ValueDialog()
    {
        DialogTemplate t("Value", 120, 60, WS_POPUP | WS_CAPTION);
        t.Add("EDIT", "", kValueEdit, 5, 5, 100, 12, ES_AUTOHSCROLL | WS_BORDER);
        window_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr, PlainDialogProc, 0);
    }
    ~ValueDialog() { DestroyWindow(window_); }
    HWND get() const { return window_; }
    // The buffer reads at most 255 characters plus the terminator.
    std::string Text() const
    {
        char text[256] = {0};
        GetDlgItemTextA(window_, kValueEdit, text, sizeof text);
        return text;
    }

private:
    HWND window_ = nullptr;
};

RECT WindowRect(HWND window)
{
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

} // namespace

TEST_F(Messages, ErrorShowsTextTitleAndExclamation)
{
    // Both message functions return the id they were given. The caption is the resource word
    // "Error:" or "Warning:" followed by a blank and the id.
    EXPECT_EQ(23008, ShowErrorMessage(nullptr, 23008));
    ASSERT_EQ(1u, robot_.WindowCount());
    RobotWindow w = robot_.Window(0);
    EXPECT_EQ("Error: 23008", w.caption);
    EXPECT_EQ("Number must be bigger than 0", w.text);
    EXPECT_EQ(RobotIcon::Exclamation, w.icon) << RobotIconName(w.icon);
    EXPECT_EQ(std::vector<std::string>{"OK"}, w.buttons);
}

TEST_F(Messages, WarningPutsArgumentIntoTemplate)
{
    EXPECT_EQ(23077, ShowWarningMessage(nullptr, 23077, "WHITESE.DAT"));
    ASSERT_EQ(1u, robot_.WindowCount());
    RobotWindow w = robot_.Window(0);
    EXPECT_EQ("Warning: 23077", w.caption);
    EXPECT_EQ("Can't open absolut white file 'WHITESE.DAT'", w.text);
    EXPECT_EQ(RobotIcon::Information, w.icon) << RobotIconName(w.icon);
    EXPECT_EQ(std::vector<std::string>{"OK"}, w.buttons);
}

TEST_F(Messages, TemplateTakesNumbersAndCharacters)
{
    ShowErrorMessage(nullptr, 23027, "COM3", 5);
    ShowWarningMessage(nullptr, 23029, 'x');
    ASSERT_EQ(2u, robot_.WindowCount());
    EXPECT_EQ("Windows could not call instrument 'COM3'.\nWindows return value: 5", robot_.Window(0).text);
    EXPECT_EQ("Unknown or invalid parameter '/x' ignored.", robot_.Window(1).text);
}

// Id 0 returns 0 and shows no box.
TEST_F(Messages, IdZeroShowsNothing)
{
    EXPECT_EQ(0, ShowErrorMessage(nullptr, 0));
    EXPECT_EQ(0, ShowWarningMessage(nullptr, 0, "ignored"));
    EXPECT_EQ(0u, robot_.WindowCount());
}

TEST_F(Messages, OwnerWindowOwnsTheBox)
{
    HWND owner = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, owner);
    ShowWarningMessage(owner, 23045);
    ShowErrorMessage(owner, 23023);
    ASSERT_EQ(2u, robot_.WindowCount());
    EXPECT_EQ(owner, robot_.Window(0).owner);
    EXPECT_EQ(owner, robot_.Window(1).owner);
    DestroyWindow(owner);
}

TEST_F(Messages, MissingStringStillShowsTheBox)
{
    // Id 23016 has no string, but the box still appears with an empty text.
    EXPECT_EQ(23016, ShowErrorMessage(nullptr, 23016));
    ASSERT_EQ(1u, robot_.WindowCount());
    EXPECT_EQ("Error: 23016", robot_.Window(0).caption);
    EXPECT_EQ("", robot_.Window(0).text);
}

TEST_F(Messages, MissingCaptionWordLeavesItEmpty)
{
    // An empty module: no string of the table can be loaded from it.
    hResources = GetModuleHandleA("kernel32.dll");
    // kernel32 has none of the table's strings, so the caption word is empty and only the blank
    // and the id remain.
    EXPECT_EQ(23008, ShowErrorMessage(nullptr, 23008));
    EXPECT_EQ(" 23008", robot_.Window(0).caption);
}

TEST_F(Messages, LongArgumentIsCutWithoutOverflow)
{
    // A 5000-character argument is cut so that the text stays between 1000 and 1024 characters.
    // Everything after the head is 'N', so the closing quote is lost.
    std::string name(5000, 'N');
    EXPECT_EQ(23077, ShowWarningMessage(nullptr, 23077, name.c_str()));
    std::string text = robot_.Window(0).text;
    std::string head = "Can't open absolut white file '";
    EXPECT_EQ(head, text.substr(0, head.size()));
    EXPECT_LE(text.size(), 1024u);
    EXPECT_GE(text.size(), 1000u);
    EXPECT_EQ(std::string::npos, text.find_first_not_of('N', head.size()));
}

TEST_F(Messages, ApertureWarningNamesThePlateUnlessTheCommandIsSilent)
{
    // The caption uses 23000 + offsetPlain; for example, offset 10 gives "Warning: 23010". Value
    // 331 is a notification that shows nothing.
    struct { unsigned short value; int offsetWithSwitch, offsetPlain; const char* text; } cases[] = {
        {0, 81, 10, "Set the (XLAV) very large aperture plate at your instrument"},
        {1, 82, 11, "Set the (LAV) large or normal aperture plate at your instrument"},
        {0, 93, 12, "Set the (MAV) medium aperture plate at your instrument"},
        {331, 81, 10, nullptr},
    };
    // The count of boxes shown so far lets each case check for exactly one new box.
    size_t shown = 0;
    for (const auto& c : cases) {
        UNI_OnSetAVWarning(nullptr, c.value, c.offsetWithSwitch, c.offsetPlain);
        if (!c.text) {
            EXPECT_EQ(shown, robot_.WindowCount()) << "notification 331 shows nothing";
            continue;
        }
        ASSERT_EQ(++shown, robot_.WindowCount());
        RobotWindow w = robot_.Window(shown - 1);
        EXPECT_EQ("Warning: " + std::to_string(23000 + c.offsetPlain), w.caption);
        EXPECT_EQ(c.text, w.text);
        EXPECT_EQ(RobotIcon::Information, w.icon) << RobotIconName(w.icon);
    }
}

TEST_F(Messages, LoadResStringReadsFromResourceModule)
{
    EXPECT_EQ("Error:", LoadResString(23000));
    EXPECT_EQ("KVX-Velmont", LoadResString(24093));
}

TEST_F(Messages, SetDlgItemFloatWritesThreeDecimals)
{
    // The value is written with three decimals in a field at least seven wide: 0.5 gives "
    // 0.500", and 1234.5 grows past the field to "1234.500" instead of being cut.
    struct { float value; const char* text; } cases[] = {
        {95.5f, " 95.500"}, {100.0f, "100.000"}, {0.5f, "  0.500"}, {-1.25f, " -1.250"}, {1234.5f, "1234.500"},
    };
    ValueDialog dialog;
    ASSERT_NE(nullptr, dialog.get());
    for (const auto& c : cases) {
        SetDlgItemFloat(dialog.get(), kValueEdit, c.value);
        EXPECT_EQ(c.text, dialog.Text()) << c.value;
    }
}

TEST_F(Messages, GetDlgItemFloatReadsElevenCharacters)
{
    // Only the first eleven characters are parsed, up to the first character that is not part of a
    // number. "12,5" stops at the comma, "1234567890123" keeps 12345678901, "0.0000000001" keeps
    // "0.000000000" and so gives 0, and text with no leading number gives 0.
    struct { const char* text; float value; } cases[] = {
        {"abc", 0.0f},          {"12,5", 12.0f},          {"  95.500", 95.5f},
        {"", 0.0f},             {"1234567890123", 12345678901.0f},
        {"0.0000000001", 0.0f}, {"100.000", 100.0f},
    };
    ValueDialog dialog;
    ASSERT_NE(nullptr, dialog.get());
    for (const auto& c : cases) {
        SetDlgItemTextA(dialog.get(), kValueEdit, c.text);
        EXPECT_EQ(c.value, GetDlgItemFloat(dialog.get(), kValueEdit)) << c.text;
    }
}

TEST_F(Messages, CenterDialogCentresOnScreenWithShift)
{
    RECT screen = WindowRect(GetDesktopWindow());
    ValueDialog dialog;
    ASSERT_NE(nullptr, dialog.get());
    RECT before = WindowRect(dialog.get());
    int width = before.right - before.left, height = before.bottom - before.top;
    // Without a reference window the dialog is centred on the desktop and its top moves down by
    // shift. Each half is rounded down separately; on a 1920-wide screen a 250-wide dialog lands
    // at 960 - 125 = 835.
    for (int shift : {0, 10, 12}) {
        CenterDialog(dialog.get(), nullptr, shift);
        RECT r = WindowRect(dialog.get());
        EXPECT_EQ((screen.right - screen.left) / 2 - width / 2, r.left) << shift;
        EXPECT_EQ((screen.bottom - screen.top) / 2 - height / 2 + shift, r.top) << shift;
        // Centring moves the dialog without resizing it.
        EXPECT_EQ(width, r.right - r.left);
        EXPECT_EQ(height, r.bottom - r.top);
    }
}

TEST_F(Messages, CenterDialogUsesReferenceClientOrigin)
{
    HWND reference = CreateWindowExA(0, "STATIC", "reference", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, reference);
    // This is the reference's client origin in screen coordinates.
    POINT origin = {0, 0};
    ClientToScreen(reference, &origin);
    ValueDialog dialog;
    RECT before = WindowRect(dialog.get());
    int width = before.right - before.left, height = before.bottom - before.top;

    CenterDialog(dialog.get(), reference, 12);
    RECT r = WindowRect(dialog.get());
    // The centre is the client origin plus half the 400 by 300 window size passed to
    // CreateWindowExA, which gives (origin.x + 200, origin.y + 150).
    EXPECT_EQ(origin.x + 200 - width / 2, r.left);
    EXPECT_EQ(origin.y + 150 - height / 2 + 12, r.top);
    DestroyWindow(reference);
}
