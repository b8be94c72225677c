#include "dialog_camera.h"
#include "window_picture.h"

#include <cstdio>

namespace {
thread_local DialogCamera* tCamera = nullptr;
constexpr UINT_PTR kPaintedTimer = 0x5EE;
// Long enough for the box to have painted itself after activation.
constexpr UINT kPaintDelayMs = 300;
// A box that another process keeps from becoming active sends no activation; the sweep
// finds it within this time (the thread's modal loop serves the timer).
constexpr UINT kSweepMs = 250;

bool IsDialog(HWND window)
{
    char cls[32] = {0};
    GetClassNameA(window, cls, sizeof cls);
    return lstrcmpA(cls, "#32770") == 0;
}

std::string TextOf(HWND window)
{
    char text[1024] = {0};
    if (window)
        GetWindowTextA(window, text, sizeof text);
    return text;
}

int DefaultButton(HWND dialog)
{
    LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID)
        return LOWORD(def);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
            return GetDlgCtrlID(child);
    return IDOK;
}

// The texts of the window's text statics (not its icons or frames), in child order.
std::vector<std::string> StaticTexts(HWND window)
{
    std::vector<std::string> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {0};
        GetClassNameA(child, cls, sizeof cls);
        LONG type = GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK;
        if (lstrcmpiA(cls, "Static") == 0 && type <= SS_RIGHT) {
            std::string text = TextOf(child);
            if (!text.empty())
                texts.push_back(text);
        }
    }
    return texts;
}

void SendCommand(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The operator's way through an open-file dialog: the full path typed as the file name, then Open.
void ChooseFile(HWND dialog, const std::string& path)
{
    constexpr int kFileNameCombo = 1148;   // the Explorer-style dialog's file name box
    constexpr int kFileNameEdit = 1152;    // the same in the older template
    HWND box = GetDlgItem(dialog, kFileNameCombo);
    SetWindowTextA(box ? box : GetDlgItem(dialog, kFileNameEdit), path.c_str());
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

std::string PictureName(size_t number, const std::string& caption)
{
    std::string name;
    for (char c : caption) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += keep ? c : '_';
    }
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "dialog-%02u-", static_cast<unsigned>(number));
    return prefix + name + ".bmp";
}
} // namespace

DialogCamera::DialogCamera(bool answer, const std::string& pictureFolder)
    : answer_(answer), folder_(pictureFolder)
{
    tCamera = this;
    hook_ = SetWindowsHookExA(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
    sweep_ = SetTimer(nullptr, 0, kSweepMs, SweepProc);
}

DialogCamera::~DialogCamera()
{
    if (sweep_)
        KillTimer(nullptr, sweep_);
    if (hook_)
        UnhookWindowsHookEx(hook_);
    tCamera = nullptr;
}

void CALLBACK DialogCamera::SweepProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (tCamera)
        EnumThreadWindows(GetCurrentThreadId(), SweepWindow, 0);
}

BOOL CALLBACK DialogCamera::SweepWindow(HWND window, LPARAM)
{
    if (tCamera && IsWindowVisible(window) && IsDialog(window))
        tCamera->OnActivate(window);
    return TRUE;
}

// The hook also sees the system trying to activate a window of another thread or process
// (the next top-level window, after one of ours closed): only this thread's boxes are ours.
LRESULT CALLBACK DialogCamera::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && tCamera) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() && IsDialog(window))
            tCamera->OnActivate(window);
    } else if (code == HCBT_DESTROYWND && tCamera) {
        // Window handles are reused: a later box may get the same one.
        tCamera->handled_.erase(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void DialogCamera::OnActivate(HWND window)
{
    if (!handled_.insert(window).second)
        return;
    SeenDialog seen;
    seen.caption = TextOf(window);
    seen.text = TextOf(GetDlgItem(window, 0xFFFF));
    seen.statics = StaticTexts(window);
    std::printf("  [dialog] \"%s\": %s\n", seen.caption.c_str(),
                seen.text.empty() && !seen.statics.empty() ? seen.statics.front().c_str() : seen.text.c_str());
    std::fflush(stdout);
    seen_.push_back(seen);
    if (watcher_)
        watcher_(seen);
    // A dialog may be activated before its caption is set (the open-file dialog while it
    // initialises): whether a step is meant for it is known once it has painted.
    if (answer_ || !folder_.empty() || HasSteps())
        SetTimer(window, kPaintedTimer, kPaintDelayMs, TimerProc);
}

bool DialogCamera::HasSteps() const
{
    return !commands_.empty() || !files_.empty();
}

void CALLBACK DialogCamera::TimerProc(HWND window, UINT, UINT_PTR id, DWORD)
{
    KillTimer(window, id);
    if (tCamera)
        tCamera->OnPainted(window);
}

void DialogCamera::OnPainted(HWND window)
{
    if (!folder_.empty() && !seen_.empty()) {
        std::string path = folder_ + "\\" + PictureName(seen_.size(), seen_.back().caption);
        if (SaveWindowPicture(window, path))
            seen_.back().picture = path;
    }
    const std::string caption = TextOf(window);
    auto file = files_.find(caption);
    if (file != files_.end()) {
        ChooseFile(window, file->second);
        return;
    }
    auto commands = commands_.find(caption);
    if (commands != commands_.end()) {
        // A copy: the dialogs these commands open come back through this camera.
        const std::vector<int> ids = commands->second;
        for (int id : ids)
            if (IsWindow(window))
                SendCommand(window, id);
    }
    if (answer_ && IsWindow(window)) {
        auto chosen = presses_.find(caption);
        int id = chosen != presses_.end() ? chosen->second : DefaultButton(window);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    }
}
