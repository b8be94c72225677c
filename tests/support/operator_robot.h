// The operator robot: stands in for the person at the screen during tests.
//
// While an OperatorRobot exists it answers every dialog box (window class "#32770", which
// includes message boxes) that the process shows: on the thread that created the robot
// through a CBT hook, on any other thread through a watcher that looks every 20 ms. For each
// window it records what the operator would have seen, then presses the button the test
// scripted with Expect(), or the default button when nothing was scripted.
// Every window is answered at most once; records are kept under a lock and can be read
// from any thread. Only one robot may exist at a time.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Which of the system's standard icons a window showed.
enum class RobotIcon { None, Exclamation, Information, Error, Question, Other };
const char* RobotIconName(RobotIcon icon);

struct RobotControl {
    int id = 0;
    std::string className;
    std::string text;
    LONG style = 0;
};

// What one window showed, and how the robot answered it.
struct RobotWindow {
    HWND window = nullptr;
    HWND owner = nullptr;                 // GetWindow(GW_OWNER)
    DWORD threadId = 0;                   // thread that owns the window
    std::string className;
    std::string caption;
    std::string text;                     // a message box's text: the static with id 0xFFFF
    std::vector<std::string> statics;     // texts of all text statics, in child order
    std::vector<std::string> buttons;     // push-button captions with '&' removed, in child order
    std::vector<RobotControl> controls;   // every child control, in child order
    RobotIcon icon = RobotIcon::None;     // the first icon static's icon
    int pressedId = 0;                    // control id pressed; RobotAnswer::kLeaveOpen if none
    std::string problem;                  // why the scripted answer could not be followed
    std::string screenshot;               // BMP file (Windows path) when screenshots are on
};

// The scripted answer for one window. Build it with one of the factories; For() limits it
// to windows with a given caption.
struct RobotAnswer {
    static constexpr int kLeaveOpen = -1;  // an action's result: press nothing
    using Action = std::function<int(HWND window, const RobotWindow& seen)>;

    std::string caption;                  // only for a window with this caption (empty: any)
    std::string button;                   // press the push button with this caption ('&' ignored)
    int buttonId = 0;                     // press the control with this id
    Action action;                        // runs first; returns the id to press, 0 for the default

    static RobotAnswer Default();
    static RobotAnswer Press(const std::string& buttonCaption);
    static RobotAnswer PressId(int controlId);
    // The action runs on the window's own thread (robot's thread) or on the watcher thread
    // (other threads); it may type into controls before it names the button to press.
    static RobotAnswer Run(Action action);
    RobotAnswer& For(const std::string& windowCaption);
};

class OperatorRobot {
public:
    OperatorRobot();   // hooks the calling thread and starts the watcher
    ~OperatorRobot();
    OperatorRobot(const OperatorRobot&) = delete;
    OperatorRobot& operator=(const OperatorRobot&) = delete;

    // Queues an answer; each window takes the first queued answer that fits its caption.
    void Expect(RobotAnswer answer);
    size_t PendingAnswers() const;

    // Saves a BMP of every later window into the folder (created if missing).
    void SaveScreenshotsTo(const std::string& folder);

    // Waits until `count` windows have been recorded. After the time-out the result is a
    // failure that tells what the robot saw (Describe). Messages sent to the calling thread
    // are served meanwhile, so a watcher reading this thread's windows cannot block.
    ::testing::AssertionResult WaitForWindows(size_t count, DWORD timeoutMs = 30000);

    // What the robot knows and what the process shows now: the recorded windows, every
    // top-level window of the process (class, caption, thread, visible, enabled, active on
    // its thread, foreground, answered), and whether the watcher is still making rounds.
    std::string Describe() const;

    // Closes every dialog of the process that is still open (Cancel, then close), so that a
    // test whose expected window never came can still join the thread that shows it.
    void DismissAll();

    size_t WindowCount() const;
    std::vector<RobotWindow> Windows() const;
    RobotWindow Window(size_t index) const;   // an empty record when out of range

private:
    struct PendingShot {
        UINT_PTR timer;
        HWND window;
        std::string path;
        int pressId;
    };

    static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);
    static BOOL CALLBACK EnumProc(HWND window, LPARAM robot);
    static void CALLBACK ShotTimer(HWND, UINT, UINT_PTR timer, DWORD);

    void WatchLoop();
    void MonitorLoop();
    void ReportStalledWindows();
    void Handle(HWND window, bool onWindowThread);
    bool Claim(HWND window);
    RobotAnswer TakeAnswer(const std::string& caption);
    int Decide(HWND window, RobotWindow& seen, const RobotAnswer& answer);
    std::string NextShotPath(const std::string& caption);
    void Record(const RobotWindow& seen);
    void FinishShot(UINT_PTR timer);

    mutable std::mutex lock_;
    std::deque<RobotAnswer> answers_;
    std::vector<RobotWindow> windows_;
    std::vector<PendingShot> shots_;
    std::string shotFolder_;
    unsigned shotCount_ = 0;

    DWORD hookedThread_ = 0;
    HHOOK hook_ = nullptr;
    HANDLE changed_ = nullptr;   // auto-reset: a window was recorded
    HANDLE stop_ = nullptr;      // manual-reset: the watcher ends
    std::thread watcher_;
    std::thread monitor_;   // reports dialogs left unanswered and a watcher that stopped
    std::vector<HWND> earlier_;    // watcher: hooked-thread windows seen on the previous pass
    std::vector<HWND> sightings_;  // watcher: hooked-thread windows seen on this pass
    std::atomic<unsigned> passes_{0};          // watcher rounds so far
    std::atomic<const char*> watcherStep_{"starting"};
    std::atomic<DWORD> lastPassTick_{0};
    std::vector<std::pair<HWND, DWORD>> unanswered_;   // monitor: first tick each was seen
    bool stallReported_ = false;
};
