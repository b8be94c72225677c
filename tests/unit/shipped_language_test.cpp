// The language modules that ship: each carries every string, dialog and icon of the driver,
// keeps each message's format arguments in order, and fits its texts into its controls.
#include <gtest/gtest.h>

#include "support/test_paths.h"

#include <windows.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Loaded from the test executable's folder; characters 10 and 11 of each name also name the test
// instance.
const char* const kShippedModules[] = {"Corvane32_de.dll", "Corvane32_fr.dll"};

// LoadStringA returns the number of characters copied, 0 when the id has no string, so a missing
// string becomes "". Longer texts are cut at the buffer's size.
std::string String(HMODULE module, UINT id)
{
    char text[1024] = {0};
    int n = LoadStringA(module, id, text, sizeof text);
    return std::string(text, n > 0 ? n : 0);
}

// The printf-style arguments of a message, in order ("%s", "%d").
std::vector<std::string> FormatArguments(const std::string& text)
{
    // A '%', any flags, width or precision made of '-', digits and '.', then a letter or '%'.
    // "'%s' ... %d" gives {"%s", "%d"}; "50% " gives nothing, since a blank follows the '%'.
    static const std::regex argument("%[-0-9.]*[a-zA-Z%]");
    std::vector<std::string> found;
    for (std::sregex_iterator i(text.begin(), text.end(), argument), end; i != end; ++i)
        found.push_back(i->str());
    return found;
}

// Called once per resource; names carries the address of the vector. Numbered resources arrive as
// an integer in the pointer and are written "#" plus the number. TRUE keeps the enumeration going.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names)
{
    auto* list = reinterpret_cast<std::vector<std::string>*>(names);
    list->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name));
    return TRUE;
}

// The names of the driver's own resources of a type ("#26016" for a numbered one).
std::vector<std::string> ResourceNames(HMODULE module, LPCSTR type)
{
    std::vector<std::string> names;
    // The return value is not checked, so a module without resources of this type yields an empty
    // list.
    EnumResourceNamesA(module, type, CollectName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG only, FALSE for every other message, so the dialog manager handles
    // those as usual.
    return message == WM_INITDIALOG;
}

// Whether a control's text would be cut: the width and height its text needs in the control's
// font, beside the room the control gives it (a radio's box and a push button's edges taken off).
std::string ClippedText(HWND control)
{
    char cls[32] = {0}, text[512] = {0};
    GetClassNameA(control, cls, sizeof cls);
    GetWindowTextA(control, text, sizeof text);
    if (!text[0])
        return "";
    LONG style = GetWindowLongA(control, GWL_STYLE);
    RECT room;
    GetClientRect(control, &room);
    UINT format = DT_CALCRECT;
    // Only text statics are measured; icons, frames and other static kinds return "". Their text
    // wraps, so the height counts as well.
    if (lstrcmpiA(cls, "Static") == 0) {
        LONG kind = style & SS_TYPEMASK;
        if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT)
            return "";
        format |= DT_WORDBREAK;
    } else if (lstrcmpiA(cls, "Button") == 0) {
        LONG kind = style & BS_TYPEMASK;
        // Buttons are measured on one line. The width loses the check box plus 4 pixels for radios
        // and checks, 16 for a group box, and 6 for any other button.
        if (kind == BS_AUTORADIOBUTTON || kind == BS_RADIOBUTTON || kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX)
            room.right -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
        else if (kind == BS_GROUPBOX)
            room.right -= 16;
        else
            room.right -= 6;
        format |= DT_SINGLELINE;
    } else {
        return "";
    }
    HDC dc = GetDC(control);
    // Measuring in the control's own font makes the result match what the dialog draws. The
    // previous object is selected back before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    // With DT_CALCRECT, a word-broken text is wrapped at this width and only the height grows. A
    // single line widens right to the text's full width.
    RECT need = {0, 0, room.right, 0};
    DrawTextA(dc, text, -1, &need, format);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // A single-line button's height is not compared. A static that fits in width but wraps to more
    // lines than the control is tall fails.
    bool fits = need.right <= room.right && (format & DT_SINGLELINE || need.bottom <= room.bottom);
    if (fits)
        return "";
    // E.g. "Aperture: needs 120x16, has 100x14".
    return std::string(text) + " needs " + std::to_string(need.right) + "x" + std::to_string(need.bottom) +
           ", has " + std::to_string(room.right) + "x" + std::to_string(room.bottom);
}

class ShippedLanguage : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        std::string path = ExecutableDirectory() + "\\" + GetParam();
        // As a data file the module's code is not run; only its resources are read.
        module_ = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        // A failed ASSERT here ends the test but TearDown still runs, hence the null check there.
        ASSERT_NE(nullptr, module_) << path;
    }
    void TearDown() override
    {
        if (module_)
            FreeLibrary(module_);
    }
    HMODULE own_ = GetModuleHandleA(nullptr);   // the driver's own resources, English
    HMODULE module_ = nullptr;
};

} // namespace

TEST_P(ShippedLanguage, EveryStringIsTranslatedWithItsArgumentsInOrder)
{
    // The same id range as the English string table. An id with no English string must also be
    // absent from the translation.
    for (UINT id = 23000; id <= 24102; ++id) {
        std::string english = String(own_, id);
        std::string translated = String(module_, id);
        if (english.empty()) {
            EXPECT_EQ("", translated) << id << ": not a string of the driver";
            continue;
        }
        EXPECT_NE("", translated) << id << " is missing: " << english;
        // Compared as ordered lists, so a translation that swaps "%s" and "%d" fails even though
        // both are present.
        EXPECT_EQ(FormatArguments(english), FormatArguments(translated)) << id << ": " << translated;
    }
}

TEST_P(ShippedLanguage, HoldsEveryDialogAndIconOfTheDriver)
{
    for (LPCSTR type : {RT_DIALOG, RT_GROUP_ICON}) {
        std::vector<std::string> names = ResourceNames(own_, type);
        EXPECT_FALSE(names.empty());
        for (const std::string& name : names) {
            // Numbered names are turned back into integer resource ids; other names are looked up
            // by their text, which stays valid while names lives.
            LPCSTR resource = name[0] == '#' ? MAKEINTRESOURCEA(std::stoi(name.substr(1))) : name.c_str();
            EXPECT_NE(nullptr, FindResourceA(module_, resource, type)) << name << " is missing";
        }
    }
}

TEST_P(ShippedLanguage, NoTextIsCutByItsControl)
{
    for (const std::string& name : ResourceNames(module_, RT_DIALOG)) {
        // Every translated dialog is taken to be numbered; a named one stops this test.
        ASSERT_EQ('#', name[0]) << name;
        int id = std::stoi(name.substr(1));
        HWND dialog = CreateDialogParamA(module_, MAKEINTRESOURCEA(id), nullptr, QuietDialog, 0);
        ASSERT_NE(nullptr, dialog) << id;
        // Only the dialog's direct children are walked; controls inside a child window are not
        // measured.
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            EXPECT_EQ("", ClippedText(child)) << "dialog " << id << ", control " << GetDlgCtrlID(child);
        DestroyWindow(dialog);
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, ShippedLanguage, ::testing::ValuesIn(kShippedModules),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // "Corvane32_de.dll" has "Corvane32_" as its first 10 characters, so
                             // the instance is named "de".
                             return std::string(info.param).substr(10, 2);
                         });
