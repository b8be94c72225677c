/*
 * Reads a dialog into a RobotWindow for the operator robot and picks the button Enter would press.
 * SurveyWindow walks the children in z-order and hands each one to SurveyChild, which records the
 * control and sorts it into text statics, push-button captions or the icon. DefaultButtonId then
 * works from that record plus one DM_GETDEFID query.
 */
#include "support/window_survey.h"

namespace {

std::string WindowText(HWND window)
{
    char text[4096] = {0};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window)
{
    char name[256] = {0};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool IsClass(const std::string& name, const char* wanted)
{
    return lstrcmpiA(name.c_str(), wanted) == 0;
}

bool IsPushButton(LONG style)
{
    // Owner-drawn buttons count as push buttons, so their captions are recorded and they can be
    // chosen as the default.
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_OWNERDRAW:
        return true;
    default:
        return false;
    }
}

bool IsPictureStatic(LONG style)
{
    LONG type = style & SS_TYPEMASK;
    return type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE;
}

bool HasControl(const RobotWindow& seen, int id)
{
    // Only a push button counts, so an id shared with a static or an edit is never pressed.
    for (const auto& c : seen.controls)
        if (c.id == id && IsClass(c.className, "Button") && IsPushButton(c.style))
            return true;
    return false;
}

void SurveyChild(HWND child, RobotWindow& seen)
{
    RobotControl control;
    control.id = GetDlgCtrlID(child);
    control.className = ClassOf(child);
    control.style = GetWindowLongA(child, GWL_STYLE);
    control.text = WindowText(child);
    seen.controls.push_back(control);

    if (IsClass(control.className, "Static")) {
        // Only the first icon static sets the icon; later ones appear only among the controls.
        if ((control.style & SS_TYPEMASK) == SS_ICON) {
            if (seen.icon == RobotIcon::None)
                seen.icon = ClassifyIcon(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
        } else if (!IsPictureStatic(control.style)) {
            seen.statics.push_back(control.text);
            if (control.id == 0xFFFF)
                seen.text = control.text;
        }
    } else if (IsClass(control.className, "Button") && IsPushButton(control.style)) {
        seen.buttons.push_back(WithoutMnemonics(control.text));
    }
}

} // namespace

std::string WithoutMnemonics(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // Traced on "&&Save &As": the doubled marker yields one '&' and the single one is
            // dropped, giving "&Save As"; a lone trailing '&' disappears.
            if (i + 1 < text.size() && text[i + 1] == '&')
                plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    return plain;
}

RobotIcon ClassifyIcon(HICON icon)
{
    if (!icon)
        return RobotIcon::None;
    struct { LPCSTR id; RobotIcon kind; } standard[] = {
        {IDI_EXCLAMATION, RobotIcon::Exclamation},
        {IDI_ASTERISK, RobotIcon::Information},
        {IDI_HAND, RobotIcon::Error},
        {IDI_QUESTION, RobotIcon::Question},
    };
    for (const auto& s : standard)
        if (LoadIconA(nullptr, s.id) == icon)
            return s.kind;
    return RobotIcon::Other;
}

RobotWindow SurveyWindow(HWND window)
{
    RobotWindow seen;
    seen.window = window;
    seen.owner = GetWindow(window, GW_OWNER);
    seen.threadId = GetWindowThreadProcessId(window, nullptr);
    seen.className = ClassOf(window);
    seen.caption = WindowText(window);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SurveyChild(child, seen);
    return seen;
}

int DefaultButtonId(HWND window, const RobotWindow& seen)
{
    LRESULT def = SendMessageA(window, DM_GETDEFID, 0, 0);
    // A dialog reports IDOK as its default even when it has no such button.
    if (HIWORD(def) == DC_HASDEFID && HasControl(seen, LOWORD(def)))
        return LOWORD(def);
    // Takes any button styled as the default push button, whatever its id.
    for (const auto& c : seen.controls)
        if (IsClass(c.className, "Button") && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return c.id;
    for (int id : {IDOK, IDCANCEL})
        if (HasControl(seen, id))
            return id;
    for (const auto& c : seen.controls)
        if (IsClass(c.className, "Button") && IsPushButton(c.style))
            return c.id;
    return 0;
}
