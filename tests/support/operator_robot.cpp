#include "support/operator_robot.h"

#include "support/window_survey.h"
#include "window_picture.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace {

std::atomic<OperatorRobot*> activeRobot{nullptr};

// Marks a window as answered; a window property dies with its window, so a reused
// handle is never mistaken for an answered window.
const char kAnsweredProperty[] = "OperatorRobot.Answered";

// Time a window gets to paint itself before its picture is taken.
const UINT kPaintDelayMs = 300;

// A dialog of the process that stays unanswered this long is reported on stderr with
// everything the robot sees, so that a test that hangs in a modal loop explains itself
// before ctest ends it.
const DWORD kStallReportMs = 15000;

// The window's text as the system keeps it: never a message to the window's thread, so it
// cannot block on a thread that has stopped serving messages.
std::string StoredText(HWND window)
{
    wchar_t wide[256] = {0};
    InternalGetWindowText(window, wide, 256);
    char text[512] = {0};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

std::string Hex(const void* value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%p", value);
    return text;
}

struct ProcessWindows {
    std::vector<HWND> all;
    static BOOL CALLBACK Collect(HWND window, LPARAM param)
    {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId())
            reinterpret_cast<ProcessWindows*>(param)->all.push_back(window);
        return TRUE;
    }
    ProcessWindows() { EnumWindows(Collect, reinterpret_cast<LPARAM>(this)); }
};

bool IsOnThisThread(HWND window)
{
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

bool IsInThisProcess(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

bool IsDialogClass(HWND window)
{
    char name[16] = {0};
    GetClassNameA(window, name, sizeof name);
    return lstrcmpA(name, "#32770") == 0;
}

void PressButton(HWND window, int id)
{
    if (id == RobotAnswer::kLeaveOpen || id == 0)
        return;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

int ButtonIdByCaption(const RobotWindow& seen, const std::string& caption)
{
    for (const auto& c : seen.controls)
        if (lstrcmpiA(c.className.c_str(), "Button") == 0 && WithoutMnemonics(c.text) == caption)
            return c.id;
    return 0;
}

std::string FileSafe(const std::string& text)
{
    std::string name;
    for (char c : text.substr(0, 40))
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
    return name;
}

} // namespace

const char* RobotIconName(RobotIcon icon)
{
    switch (icon) {
    case RobotIcon::None: return "none";
    case RobotIcon::Exclamation: return "exclamation";
    case RobotIcon::Information: return "information";
    case RobotIcon::Error: return "error";
    case RobotIcon::Question: return "question";
    case RobotIcon::Other: return "other";
    }
    return "?";
}

RobotAnswer RobotAnswer::Default()
{
    return RobotAnswer();
}

RobotAnswer RobotAnswer::Press(const std::string& buttonCaption)
{
    RobotAnswer a;
    a.button = buttonCaption;
    return a;
}

RobotAnswer RobotAnswer::PressId(int controlId)
{
    RobotAnswer a;
    a.buttonId = controlId;
    return a;
}

RobotAnswer RobotAnswer::Run(Action action)
{
    RobotAnswer a;
    a.action = std::move(action);
    return a;
}

RobotAnswer& RobotAnswer::For(const std::string& windowCaption)
{
    caption = windowCaption;
    return *this;
}

OperatorRobot::OperatorRobot()
{
    OperatorRobot* none = nullptr;
    if (!activeRobot.compare_exchange_strong(none, this))
        std::abort();   // two robots would answer each other's windows
    changed_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    hookedThread_ = GetCurrentThreadId();
    hook_ = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, hookedThread_);
    lastPassTick_ = GetTickCount();
    watcher_ = std::thread([this] { WatchLoop(); });
    monitor_ = std::thread([this] { MonitorLoop(); });
}

OperatorRobot::~OperatorRobot()
{
    SetEvent(stop_);
    watcher_.join();
    monitor_.join();
    if (hook_)
        UnhookWindowsHookEx(hook_);
    {
        std::lock_guard<std::mutex> g(lock_);
        for (const auto& shot : shots_)
            KillTimer(nullptr, shot.timer);
        shots_.clear();
    }
    activeRobot = nullptr;
    CloseHandle(stop_);
    CloseHandle(changed_);
}

void OperatorRobot::Expect(RobotAnswer answer)
{
    std::lock_guard<std::mutex> g(lock_);
    answers_.push_back(std::move(answer));
}

size_t OperatorRobot::PendingAnswers() const
{
    std::lock_guard<std::mutex> g(lock_);
    return answers_.size();
}

void OperatorRobot::SaveScreenshotsTo(const std::string& folder)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    std::lock_guard<std::mutex> g(lock_);
    shotFolder_ = folder;
}

::testing::AssertionResult OperatorRobot::WaitForWindows(size_t count, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (WindowCount() >= count)
            return ::testing::AssertionSuccess();
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return ::testing::AssertionFailure()
                   << "the robot recorded " << WindowCount() << " of " << count << " windows in "
                   << timeoutMs << " ms\n" << Describe();
        DWORD r = MsgWaitForMultipleObjectsEx(1, &changed_, timeoutMs - elapsed, QS_SENDMESSAGE, 0);
        if (r == WAIT_OBJECT_0 + 1) {
            MSG m;
            PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
}

std::string OperatorRobot::Describe() const
{
    std::ostringstream out;
    DWORD now = GetTickCount();
    out << "operator robot: hooked thread " << hookedThread_ << (hook_ ? " (hook set)" : " (no hook)")
        << ", watcher rounds " << passes_.load() << ", last round " << (now - lastPassTick_.load())
        << " ms ago, watcher step: " << watcherStep_.load() << "\n";
    {
        std::lock_guard<std::mutex> g(lock_);
        out << "  recorded " << windows_.size() << " window(s), " << answers_.size() << " answer(s) pending\n";
        for (const auto& w : windows_)
            out << "  - recorded " << Hex(w.window) << " \"" << w.caption << "\" thread " << w.threadId
                << " pressed " << w.pressedId << (w.problem.empty() ? "" : " problem: " + w.problem) << "\n";
    }
    HWND foreground = GetForegroundWindow();
    DWORD foregroundProcess = 0;
    GetWindowThreadProcessId(foreground, &foregroundProcess);
    out << "  foreground window " << Hex(foreground) << " of process " << foregroundProcess
        << (foregroundProcess == GetCurrentProcessId() ? " (this one)" : "") << "\n";
    for (HWND window : ProcessWindows().all) {
        char cls[64] = {0};
        GetClassNameA(window, cls, sizeof cls);
        DWORD thread = GetWindowThreadProcessId(window, nullptr);
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        bool active = GetGUIThreadInfo(thread, &info) && info.hwndActive == window;
        out << "  window " << Hex(window) << " class " << cls << " \"" << StoredText(window) << "\" thread "
            << thread << (IsWindowVisible(window) ? " visible" : " hidden")
            << (IsWindowEnabled(window) ? "" : " disabled") << (active ? " active" : "")
            << (window == foreground ? " foreground" : "")
            << (GetPropA(window, kAnsweredProperty) ? " answered" : "") << " owner "
            << Hex(GetWindow(window, GW_OWNER)) << "\n";
    }
    return out.str();
}

void OperatorRobot::DismissAll()
{
    for (HWND window : ProcessWindows().all) {
        if (!IsDialogClass(window))
            continue;
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

size_t OperatorRobot::WindowCount() const
{
    std::lock_guard<std::mutex> g(lock_);
    return windows_.size();
}

std::vector<RobotWindow> OperatorRobot::Windows() const
{
    std::lock_guard<std::mutex> g(lock_);
    return windows_;
}

RobotWindow OperatorRobot::Window(size_t index) const
{
    std::lock_guard<std::mutex> g(lock_);
    return index < windows_.size() ? windows_[index] : RobotWindow();
}

// The hook runs on the robot's thread, but not only for that thread's windows: when a window
// of this thread closes, the system tries to activate the next top-level window, which may
// belong to another thread or to another process on the shared desktop, and the hook sees
// that attempt. Answering it would press a button in a window that is not this test's, and
// mark it answered so that its own robot would never answer it.
LRESULT CALLBACK OperatorRobot::CbtHook(int code, WPARAM wParam, LPARAM lParam)
{
    OperatorRobot* robot = activeRobot.load();
    if (code == HCBT_ACTIVATE && robot) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (IsOnThisThread(window) && IsDialogClass(window))
            robot->Handle(window, true);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK OperatorRobot::EnumProc(HWND window, LPARAM param)
{
    auto* robot = reinterpret_cast<OperatorRobot*>(param);
    DWORD process = 0;
    DWORD thread = GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) || !IsDialogClass(window))
        return TRUE;
    if (GetPropA(window, kAnsweredProperty))
        return TRUE;
    // The hook answers the robot's own thread first; the watcher steps in only for a
    // window that is still unanswered one pass later.
    if (thread == robot->hookedThread_ &&
        std::find(robot->earlier_.begin(), robot->earlier_.end(), window) == robot->earlier_.end()) {
        robot->sightings_.push_back(window);
        return TRUE;
    }
    robot->Handle(window, false);
    return TRUE;
}

void OperatorRobot::WatchLoop()
{
    while (WaitForSingleObject(stop_, 20) == WAIT_TIMEOUT) {
        watcherStep_ = "looking for windows";
        sightings_.clear();
        EnumWindows(EnumProc, reinterpret_cast<LPARAM>(this));
        earlier_.swap(sightings_);
        watcherStep_ = "waiting";
        ++passes_;
        lastPassTick_ = GetTickCount();
    }
}

// Apart from the watcher, so that a watcher stuck in a call to another thread is reported too.
void OperatorRobot::MonitorLoop()
{
    while (WaitForSingleObject(stop_, 500) == WAIT_TIMEOUT)
        ReportStalledWindows();
}

// Notes when each unanswered dialog of the process was first seen, visible or not; one that
// waits too long, or a watcher that has stopped making rounds, is reported once with
// everything the robot sees.
void OperatorRobot::ReportStalledWindows()
{
    DWORD now = GetTickCount();
    std::vector<std::pair<HWND, DWORD>> still;
    bool stalled = false;
    for (HWND window : ProcessWindows().all) {
        if (!IsDialogClass(window) || GetPropA(window, kAnsweredProperty))
            continue;
        auto known = std::find_if(unanswered_.begin(), unanswered_.end(),
                                  [&](const std::pair<HWND, DWORD>& u) { return u.first == window; });
        DWORD since = known == unanswered_.end() ? now : known->second;
        still.emplace_back(window, since);
        stalled = stalled || now - since >= kStallReportMs;
    }
    unanswered_.swap(still);
    stalled = stalled || now - lastPassTick_.load() >= kStallReportMs;
    if (stalled && !stallReported_) {
        stallReported_ = true;
        std::fprintf(stderr, "operator robot: a dialog or the watcher has waited %lu ms\n%s",
                     static_cast<unsigned long>(kStallReportMs), Describe().c_str());
        std::fflush(stderr);
    }
}

bool OperatorRobot::Claim(HWND window)
{
    std::lock_guard<std::mutex> g(lock_);
    if (GetPropA(window, kAnsweredProperty))
        return false;
    return SetPropA(window, kAnsweredProperty, reinterpret_cast<HANDLE>(1)) != FALSE;
}

RobotAnswer OperatorRobot::TakeAnswer(const std::string& caption)
{
    std::lock_guard<std::mutex> g(lock_);
    for (auto it = answers_.begin(); it != answers_.end(); ++it) {
        if (it->caption.empty() || it->caption == caption) {
            RobotAnswer a = std::move(*it);
            answers_.erase(it);
            return a;
        }
    }
    return RobotAnswer::Default();
}

int OperatorRobot::Decide(HWND window, RobotWindow& seen, const RobotAnswer& answer)
{
    int id = 0;
    if (answer.action) {
        id = answer.action(window, seen);
        if (id == RobotAnswer::kLeaveOpen)
            return id;
    } else if (!answer.button.empty()) {
        id = ButtonIdByCaption(seen, answer.button);
        if (id == 0)
            seen.problem = "no button \"" + answer.button + "\"";
    } else if (answer.buttonId != 0) {
        id = GetDlgItem(window, answer.buttonId) ? answer.buttonId : 0;
        if (id == 0)
            seen.problem = "no control with id " + std::to_string(answer.buttonId);
    }
    return id != 0 ? id : DefaultButtonId(window, seen);
}

std::string OperatorRobot::NextShotPath(const std::string& caption)
{
    std::lock_guard<std::mutex> g(lock_);
    if (shotFolder_.empty())
        return std::string();
    char number[16];
    std::snprintf(number, sizeof number, "%03u", ++shotCount_);
    return shotFolder_ + "\\" + number + "_" + FileSafe(caption) + ".bmp";
}

void OperatorRobot::Record(const RobotWindow& seen)
{
    {
        std::lock_guard<std::mutex> g(lock_);
        windows_.push_back(seen);
    }
    SetEvent(changed_);
}

// Surveying, actions and clicks happen outside the lock: they send messages to the
// window's thread, which may itself be waiting for the lock inside the hook.
void OperatorRobot::Handle(HWND window, bool onWindowThread)
{
    if (!IsInThisProcess(window) || !Claim(window))
        return;
    if (!onWindowThread)
        watcherStep_ = "surveying a window";
    RobotWindow seen = SurveyWindow(window);
    RobotAnswer answer = TakeAnswer(seen.caption);
    if (!onWindowThread)
        watcherStep_ = "deciding the answer";
    seen.pressedId = Decide(window, seen, answer);
    if (!onWindowThread)
        watcherStep_ = "answering";
    seen.screenshot = NextShotPath(seen.caption);

    if (seen.screenshot.empty()) {
        Record(seen);
        PressButton(window, seen.pressedId);
    } else if (onWindowThread) {
        // Inside activation the window has not painted yet: the picture and the click
        // wait for a thread timer served by the dialog's own message loop.
        UINT_PTR timer = SetTimer(nullptr, 0, kPaintDelayMs, ShotTimer);
        {
            std::lock_guard<std::mutex> g(lock_);
            shots_.push_back({timer, window, seen.screenshot, seen.pressedId});
        }
        Record(seen);
    } else {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (!SaveWindowPicture(window, seen.screenshot))
            seen.problem = "screenshot failed";
        Record(seen);
        PressButton(window, seen.pressedId);
    }
}

void CALLBACK OperatorRobot::ShotTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (OperatorRobot* robot = activeRobot.load())
        robot->FinishShot(timer);
}

void OperatorRobot::FinishShot(UINT_PTR timer)
{
    PendingShot shot = {};
    {
        std::lock_guard<std::mutex> g(lock_);
        auto it = std::find_if(shots_.begin(), shots_.end(), [&](const PendingShot& s) { return s.timer == timer; });
        if (it == shots_.end())
            return;
        shot = *it;
        shots_.erase(it);
    }
    if (!SaveWindowPicture(shot.window, shot.path)) {
        std::lock_guard<std::mutex> g(lock_);
        for (auto& w : windows_)
            if (w.window == shot.window && w.screenshot == shot.path)
                w.problem = "screenshot failed";
    }
    PressButton(shot.window, shot.pressId);
}
