// The operator robot answers and records the windows other tests depend on.
#include <gtest/gtest.h>

#include "support/dialog_template.h"
#include "support/operator_robot.h"
#include "support/test_paths.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

const int kNumberEdit = 100;
// The dialog ends with kAnswerOk plus the typed number, so 42 gives 1042, which cannot be taken
// for IDOK or IDCANCEL.
const int kAnswerOk = 1000;

// OK reads the edit as an unsigned number. An entry GetDlgItemInt cannot read counts as 0, so OK
// then returns kAnswerOk alone.
INT_PTR CALLBACK NumberDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dialog, kAnswerOk + GetDlgItemInt(dialog, kNumberEdit, nullptr, FALSE));
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// The four controls are the static (id 101), the edit, OK and Cancel, in that order, which the
// recorded controls list keeps. Sizes are in dialog units.
DialogTemplate NumberDialog()
{
    DialogTemplate t("Enter a number", 160, 70);
    t.Add("STATIC", "Number:", 101, 7, 9, 40, 8, SS_LEFT)
        .Add("EDIT", "", kNumberEdit, 50, 7, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
        .Add("BUTTON", "&OK", IDOK, 20, 45, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP)
        .Add("BUTTON", "&Cancel", IDCANCEL, 90, 45, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
    return t;
}

} // namespace

TEST(OperatorRobot, AnswersMessageBoxOnTestThread)
{
    // While the robot exists it answers the box on this very thread, so MessageBoxA returns
    // without anyone clicking. It also records the box's class, texts, icon, buttons, thread,
    // owner and pressed id.
    OperatorRobot robot;
    int result = MessageBoxA(nullptr, "Body of the box", "Robot on this thread", MB_OK | MB_ICONQUESTION);

    EXPECT_EQ(IDOK, result);
    ASSERT_EQ(1u, robot.WindowCount());
    RobotWindow w = robot.Window(0);
    EXPECT_EQ("#32770", w.className);
    EXPECT_EQ("Robot on this thread", w.caption);
    EXPECT_EQ("Body of the box", w.text);
    EXPECT_EQ(RobotIcon::Question, w.icon) << RobotIconName(w.icon);
    EXPECT_EQ(std::vector<std::string>{"OK"}, w.buttons);
    EXPECT_EQ(GetCurrentThreadId(), w.threadId);
    EXPECT_EQ(nullptr, w.owner);
    EXPECT_EQ(IDOK, w.pressedId);
    EXPECT_EQ("", w.problem);
}

TEST(OperatorRobot, AnswersMessageBoxOnAnotherThread)
{
    OperatorRobot robot;
    int result = 0;
    DWORD boxThread = 0;
    std::thread other([&] {
        boxThread = GetCurrentThreadId();
        result = MessageBoxA(nullptr, "From elsewhere", "Robot on another thread", MB_OKCANCEL | MB_ICONHAND);
    });
    ::testing::AssertionResult answered = robot.WaitForWindows(1);
    if (!answered)
        robot.DismissAll();
    other.join();
    ASSERT_TRUE(answered);

    // No answer was scripted, so the default button OK is pressed even though Cancel is offered.
    EXPECT_EQ(IDOK, result);
    RobotWindow w = robot.Window(0);
    EXPECT_EQ("Robot on another thread", w.caption);
    EXPECT_EQ("From elsewhere", w.text);
    EXPECT_EQ(RobotIcon::Error, w.icon) << RobotIconName(w.icon);
    EXPECT_EQ((std::vector<std::string>{"OK", "Cancel"}), w.buttons);
    EXPECT_EQ(boxThread, w.threadId);
}

TEST(OperatorRobot, AnswersBothThreadsOnceEach)
{
    OperatorRobot robot;
    std::thread other([] { MessageBoxA(nullptr, "second", "Other thread", MB_OK); });
    // The two boxes may come up in either order, so the captions are searched for rather than read
    // by index.
    MessageBoxA(nullptr, "first", "Test thread", MB_OK);
    ::testing::AssertionResult answered = robot.WaitForWindows(2);
    if (!answered)
        robot.DismissAll();
    other.join();
    ASSERT_TRUE(answered);

    EXPECT_EQ(2u, robot.WindowCount());
    std::vector<std::string> captions;
    for (const auto& w : robot.Windows())
        captions.push_back(w.caption);
    EXPECT_NE(captions.end(), std::find(captions.begin(), captions.end(), "Test thread"));
    EXPECT_NE(captions.end(), std::find(captions.begin(), captions.end(), "Other thread"));
}

TEST(OperatorRobot, RecognisesStandardIcons)
{
    // MB_ICONWARNING equals MB_ICONEXCLAMATION and MB_ICONINFORMATION equals MB_ICONASTERISK, so
    // each pair must map to one RobotIcon. Style 0 must give None.
    struct { UINT style; RobotIcon icon; } cases[] = {
        {MB_ICONEXCLAMATION, RobotIcon::Exclamation}, {MB_ICONWARNING, RobotIcon::Exclamation},
        {MB_ICONINFORMATION, RobotIcon::Information}, {MB_ICONASTERISK, RobotIcon::Information},
        {MB_ICONERROR, RobotIcon::Error},             {MB_ICONQUESTION, RobotIcon::Question},
        {0, RobotIcon::None},
    };
    OperatorRobot robot;
    for (const auto& c : cases) {
        // The new window's index is the count before the call, so an unrecorded box fails the
        // count check instead of reading another case's window.
        size_t before = robot.WindowCount();
        MessageBoxA(nullptr, "icon", "Icons", MB_OK | c.style);
        ASSERT_EQ(before + 1, robot.WindowCount());
        RobotIcon seen = robot.Window(before).icon;
        EXPECT_EQ(c.icon, seen) << "style 0x" << std::hex << c.style << ": " << RobotIconName(seen);
    }
}

TEST(OperatorRobot, PressesScriptedButtons)
{
    // Each scripted answer serves one box. Press matches a button's text, PressId a command id,
    // and Default presses the box's default button, which for MB_YESNO is Yes.
    struct { RobotAnswer answer; int result; } cases[] = {
        {RobotAnswer::Press("No"), IDNO},
        {RobotAnswer::Press("Yes"), IDYES},
        {RobotAnswer::PressId(IDNO), IDNO},
        {RobotAnswer::Default(), IDYES},
    };
    OperatorRobot robot;
    for (const auto& c : cases) {
        robot.Expect(c.answer);
        EXPECT_EQ(c.result, MessageBoxA(nullptr, "Proceed?", "Question", MB_YESNO | MB_ICONQUESTION));
    }
    EXPECT_EQ(0u, robot.PendingAnswers());
    for (const auto& w : robot.Windows())
        EXPECT_EQ((std::vector<std::string>{"Yes", "No"}), w.buttons);
}

TEST(OperatorRobot, ScriptedAnswerWaitsForItsCaption)
{
    OperatorRobot robot;
    // With For, the answer waits for a box with that caption. First gets the default Yes and the
    // answer stays pending until Second takes it.
    robot.Expect(RobotAnswer::Press("No").For("Second"));
    EXPECT_EQ(IDYES, MessageBoxA(nullptr, "a", "First", MB_YESNO));
    EXPECT_EQ(1u, robot.PendingAnswers());
    EXPECT_EQ(IDNO, MessageBoxA(nullptr, "b", "Second", MB_YESNO));
    EXPECT_EQ(0u, robot.PendingAnswers());
}

TEST(OperatorRobot, MissingButtonIsReportedAndDefaultPressed)
{
    OperatorRobot robot;
    // The box has no such button, so the window's problem names the missing button and the default
    // button is pressed so the box still closes.
    robot.Expect(RobotAnswer::Press("Maybe"));
    EXPECT_EQ(IDOK, MessageBoxA(nullptr, "x", "No maybe", MB_OKCANCEL));
    EXPECT_EQ("no button \"Maybe\"", robot.Window(0).problem);
}

TEST(OperatorRobot, RecordsOwnerWindow)
{
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, owner);
    OperatorRobot robot;
    MessageBoxA(owner, "owned", "Owned box", MB_OK);
    EXPECT_EQ(owner, robot.Window(0).owner);
    DestroyWindow(owner);
}

TEST(OperatorRobot, ActionTypesIntoDialogOnTestThread)
{
    OperatorRobot robot;
    // The action fills the edit, and its return of IDOK has the robot press OK. The procedure then
    // reads 42 and ends with 1042.
    robot.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
        SetDlgItemTextA(dialog, kNumberEdit, "42");
        return IDOK;
    }));
    DialogTemplate t = NumberDialog();
    INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr, NumberDialogProc, 0);
    EXPECT_EQ(kAnswerOk + 42, result);

    RobotWindow w = robot.Window(0);
    EXPECT_EQ("Enter a number", w.caption);
    // The statics and buttons lists hold the text without the & mnemonic. The controls list keeps
    // every child in template order with its raw text, so controls[3] still reads "&Cancel".
    EXPECT_EQ(std::vector<std::string>{"Number:"}, w.statics);
    EXPECT_EQ((std::vector<std::string>{"OK", "Cancel"}), w.buttons);
    ASSERT_EQ(4u, w.controls.size());
    EXPECT_EQ(kNumberEdit, w.controls[1].id);
    // The class name comes from the system, whose case may differ from the template's "EDIT", so
    // it is compared without case.
    EXPECT_EQ(0, lstrcmpiA("Edit", w.controls[1].className.c_str())) << w.controls[1].className;
    EXPECT_EQ("&Cancel", w.controls[3].text);
}

TEST(OperatorRobot, ActionTypesIntoDialogOnAnotherThread)
{
    OperatorRobot robot;
    robot.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
        SetDlgItemTextA(dialog, kNumberEdit, "7");
        return IDOK;
    }));
    INT_PTR result = 0;
    std::thread other([&] {
        DialogTemplate t = NumberDialog();
        result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr, NumberDialogProc, 0);
    });
    ::testing::AssertionResult answered = robot.WaitForWindows(1);
    if (!answered)
        robot.DismissAll();
    other.join();
    // The result was written by the joined thread, and join orders that write before this read.
    ASSERT_TRUE(answered) << "the dialog's result: " << result;
    EXPECT_EQ(kAnswerOk + 7, result);
}

TEST(OperatorRobot, LeavesWindowOpenWhenAsked)
{
    OperatorRobot robot;
    HWND left = nullptr;
    // kLeaveOpen makes the robot press nothing. The action's own posted Cancel click ends the
    // dialog with IDCANCEL once its loop runs, and the record keeps kLeaveOpen and the dialog's
    // handle.
    robot.Expect(RobotAnswer::Run([&](HWND dialog, const RobotWindow&) {
        left = dialog;
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);   // the test's own click
        return RobotAnswer::kLeaveOpen;
    }));
    DialogTemplate t = NumberDialog();
    INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr, NumberDialogProc, 0);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(RobotAnswer::kLeaveOpen, robot.Window(0).pressedId);
    EXPECT_EQ(left, robot.Window(0).window);
}

TEST(OperatorRobot, SavesScreenshots)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // Adding the process id keeps parallel runs from sharing one folder.
    std::string folder = std::string(temp) + "robot_shots_" + std::to_string(GetCurrentProcessId());
    OperatorRobot robot;
    robot.SaveScreenshotsTo(folder);
    EXPECT_EQ(IDOK, MessageBoxA(nullptr, "Picture me", "Screenshot", MB_OK | MB_ICONINFORMATION));

    RobotWindow w = robot.Window(0);
    ASSERT_FALSE(w.screenshot.empty());
    EXPECT_EQ("", w.problem);
    FILE* f = std::fopen(w.screenshot.c_str(), "rb");
    ASSERT_NE(nullptr, f) << w.screenshot;
    char magic[2] = {0};
    EXPECT_EQ(2u, std::fread(magic, 1, 2, f));
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fclose(f);
    EXPECT_EQ('B', magic[0]);
    EXPECT_EQ('M', magic[1]);
    // The bound is 54 bytes of BMP headers plus 100 by 30 pixels at three bytes each, 9054 bytes,
    // so the file holds a picture and not just headers.
    EXPECT_GT(size, 54 + 100 * 3 * 30);
    // The file goes first so the emptied folder can then be removed.
    DeleteFileA(w.screenshot.c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST(OperatorRobot, WaitThatTimesOutTellsWhatTheProcessShows)
{
    OperatorRobot robot;
    std::string described;
    // Describe runs inside the action while the box is still open, so its text must name that
    // window by class and caption and report the watcher's rounds.
    robot.Expect(RobotAnswer::Run([&](HWND, const RobotWindow&) {
        described = robot.Describe();
        return IDOK;
    }));
    MessageBoxA(nullptr, "Still open while described", "Described box", MB_OK);
    EXPECT_NE(std::string::npos, described.find("class #32770 \"Described box\"")) << described;
    EXPECT_NE(std::string::npos, described.find("watcher rounds")) << described;

    ::testing::AssertionResult waited = robot.WaitForWindows(2, 50);
    EXPECT_FALSE(waited);
    EXPECT_NE(std::string::npos, std::string(waited.message()).find("recorded 1 of 2 windows")) << waited.message();
}

namespace {

const char kOtherProcessVariable[] = "CORVANE_ROBOT_TEST_OTHER_PROCESS";
const char kOtherProcessCaption[] = "Box of another process";

// This program again, showing one box in a process of its own (see OtherProcessShowsABox).
HANDLE StartProcessWithABox()
{
    char exe[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // This same executable is run again, filtered to the helper test alone. The child inherits the
    // variable because the environment argument is null, and it is cleared at once so this
    // process's own run of the helper still skips.
    std::string command = "\"" + std::string(exe) + "\" --gtest_filter=OperatorRobotOtherProcess.ShowsABox";
    SetEnvironmentVariableA(kOtherProcessVariable, "1");
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    PROCESS_INFORMATION process = {};
    // The command goes in as a writable buffer because CreateProcessA may change it.
    BOOL ok = CreateProcessA(exe, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process);
    SetEnvironmentVariableA(kOtherProcessVariable, nullptr);
    if (!ok)
        return nullptr;
    // Only the process handle is needed, to wait for or end the child.
    CloseHandle(process.hThread);
    return process.hProcess;
}

// The other process's box, once it shows; null when the process ended first or in time.
HWND WaitForOtherProcessBox(HANDLE process, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right across a tick counter wrap. Each round
    // waits 20 ms on the process, so a child that exits ends the poll early.
    while (GetTickCount() - start < timeoutMs) {
        HWND box = FindWindowA("#32770", kOtherProcessCaption);
        if (box && IsWindowVisible(box))
            return box;
        if (WaitForSingleObject(process, 20) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

const char kTakeForegroundEvent[] = "CorvaneRobotTestTakeForeground";
const char kForegroundTakenEvent[] = "CorvaneRobotTestForegroundTaken";

// The other process takes the foreground while this box is still this thread's active
// window (the thread waits without serving messages), then the box closes at once: the
// system then tries to activate the other process's box from this thread.
void CALLBACK CloseAfterTheOtherTookTheForeground(HWND box, UINT, UINT_PTR timer, DWORD)
{
    // Killed first so the callback runs once; the timer would otherwise fire every 10 ms while the
    // box is open.
    KillTimer(box, timer);
    HANDLE take = OpenEventA(EVENT_MODIFY_STATE, FALSE, kTakeForegroundEvent);
    HANDLE taken = OpenEventA(SYNCHRONIZE, FALSE, kForegroundTakenEvent);
    if (take && taken) {
        SetEvent(take);
        // Waiting here serves no messages, so the box stays this thread's active window until the
        // child has the foreground or 10 seconds pass.
        WaitForSingleObject(taken, 10000);
    }
    if (take)
        CloseHandle(take);
    if (taken)
        CloseHandle(taken);
    EndDialog(box, IDOK);
}

} // namespace

// When a box of this thread closes while another process holds the foreground, the system
// tries to activate the next top-level window, which can be another test's box on the shared
// desktop; the robot's hook sees that attempt and must leave the window alone, or the other
// test's own robot would never answer it.
TEST(OperatorRobot, LeavesTheWindowsOfOtherProcessesAlone)
{
    // Auto-reset events made before the child starts, so the child can open them by name as soon
    // as it runs.
    HANDLE take = CreateEventA(nullptr, FALSE, FALSE, kTakeForegroundEvent);
    HANDLE taken = CreateEventA(nullptr, FALSE, FALSE, kForegroundTakenEvent);
    HANDLE other = StartProcessWithABox();
    ASSERT_NE(nullptr, other);
    HWND otherBox = WaitForOtherProcessBox(other, 30000);
    // Ending the child keeps its box from staying on the shared desktop when the test gives up.
    if (!otherBox) {
        TerminateProcess(other, 1);
        CloseHandle(other);
        FAIL() << "the other process's box did not show";
    }
    {
        OperatorRobot robot;
        // This box closes after the other process's box took the foreground, as when another
        // test's window does; the box's own loop runs both steps, once it shows.
        robot.Expect(RobotAnswer::Run([](HWND box, const RobotWindow&) {
            // The timer fires inside the box's own message loop. Returning kLeaveOpen leaves the
            // closing to the timer callback.
            SetTimer(box, 1, 10, CloseAfterTheOtherTookTheForeground);
            return RobotAnswer::kLeaveOpen;
        }));
        EXPECT_EQ(IDOK, MessageBoxA(nullptr, "Closes first", "Box of this process", MB_OK));
        // Only this process's box may be recorded. The other box must still exist and carry no
        // OperatorRobot.Answered property.
        EXPECT_EQ(1u, robot.WindowCount()) << robot.Describe();
        EXPECT_TRUE(IsWindow(otherBox)) << "the other process's box was answered";
        EXPECT_EQ(nullptr, GetPropA(otherBox, "OperatorRobot.Answered"));
    }
    // The test clicks the child's box itself, so the child's MessageBoxA returns and the process
    // can end within the wait.
    PostMessageA(otherBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(other, 30000));
    CloseHandle(other);
    CloseHandle(take);
    CloseHandle(taken);
}

// Runs only as the other process of LeavesTheWindowsOfOtherProcessesAlone: a box with no
// robot of its own, left for the test to close.
TEST(OperatorRobotOtherProcess, ShowsABox)
{
    char flag[8] = {0};
    // The variable is absent in any ordinary run, so the helper skips.
    if (!GetEnvironmentVariableA(kOtherProcessVariable, flag, sizeof flag))
        GTEST_SKIP() << "runs only as the other process of OperatorRobot.LeavesTheWindowsOfOtherProcessesAlone";
    // Takes the foreground for its box when the test asks.
    std::thread foreground([] {
        HANDLE take = OpenEventA(SYNCHRONIZE, FALSE, kTakeForegroundEvent);
        HANDLE taken = OpenEventA(EVENT_MODIFY_STATE, FALSE, kForegroundTakenEvent);
        // The 60-second limit lets the thread end on its own if the test never signals.
        if (take && taken && WaitForSingleObject(take, 60000) == WAIT_OBJECT_0) {
            SetForegroundWindow(FindWindowA("#32770", kOtherProcessCaption));
            SetEvent(taken);
        }
        if (take)
            CloseHandle(take);
        if (taken)
            CloseHandle(taken);
    });
    MessageBoxA(nullptr, "Waits for the test", kOtherProcessCaption, MB_OK);
    foreground.join();
}
