// The diagnostic log file "%TEMP%\Corvane32.txt", written through the real file system.
#include <gtest/gtest.h>

#include "log/log.h"
#include "support/scoped_environment.h"
#include "support/log_reader.h"
#include "support/scratch_folder.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Passes the writer's tag to the child process through its environment.
const char kChildTagVariable[] = "CVN_LOG_TEST_CHILD";
// Base of the start event's name; the parent adds its process id to it.
const char kChildStartEvent[] = "CVN_LOG_TEST_START";
// 200 lines per writer: 400 lines in the thread test, 600 in the process test.
const int kLinesPerWriter = 200;

// Every test logs into a fresh folder named by TEMP; the environment is put back after it.
class LogFile : public ::testing::Test {
protected:
    std::string FilePath() const { return log_.LogPath(); }
    bool Exists() const { return log_.LogExists(); }
    std::string Content() const { return log_.ReadLog(); }
    std::vector<std::string> Lines() const { return LogLines(Content()); }

    LogEnvironment log_{nullptr};
    ScopedEnvironment env_;   // what a test changes beyond that; put back first
};

} // namespace

// "12abc", " 7" and "+2" count as positive levels like "1" and "5"; the file is deleted after each
// level, so each round finds only its own two lines.
TEST_F(LogFile, PositiveLevelAddsOneLinePerCall)
{
    for (const char* level : {"1", "5", "12abc", " 7", "+2"}) {
        env_.Set("CVNLogging", level);
        WriteLog("spMeasure");
        WriteLog("spClose");
        std::vector<std::string> lines = Lines();
        ASSERT_EQ(2u, lines.size()) << level;
        std::string why;
        EXPECT_EQ("spMeasure", LogMessageOf(lines[0], &why)) << level << ": " << why;
        EXPECT_EQ("spClose", LogMessageOf(lines[1], &why)) << level << ": " << why;
        DeleteFileA(FilePath().c_str());
    }
}

// "0", a negative number, text, an empty value and an unset variable all turn logging off, and no
// file is created.
TEST_F(LogFile, OffLevelLeavesFileUntouched)
{
    struct { const char* level; } cases[] = {{"0"}, {"-3"}, {"abc"}, {""}, {nullptr}};
    for (const auto& c : cases) {
        if (c.level)
            env_.Set("CVNLogging", c.level);
        else
            env_.Unset("CVNLogging");
        WriteLog("spMeasure");
        EXPECT_FALSE(Exists()) << (c.level ? c.level : "(unset)");
    }
}

TEST_F(LogFile, OffLevelLeavesExistingFileAsItIs)
{
    env_.Set("CVNLogging", "1");
    WriteLog("first");
    std::string before = Content();
    env_.Set("CVNLogging", "0");
    WriteLog("second");
    EXPECT_EQ(before, Content());
}

// Without TEMP nothing is written, even for a call that gives its level explicitly.
TEST_F(LogFile, MissingTempWritesNothingAndReturns)
{
    env_.Set("CVNLogging", "1");
    env_.Unset("TEMP");
    WriteLog("spInitialize");
    WriteLogAtLevel(1, "Corvane::Corvane - NULL");
    EXPECT_TRUE(log_.FilesInFolder().empty());
}

// A TEMP folder that does not exist is not created; the line is simply lost.
TEST_F(LogFile, TempFolderMissingDropsTheLine)
{
    env_.Set("CVNLogging", "1");
    env_.Set("TEMP", log_.Folder() + "\\not-there");
    WriteLog("spInitialize");
    EXPECT_TRUE(log_.FilesInFolder().empty());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((log_.Folder() + "\\not-there").c_str()));
}

TEST_F(LogFile, LineLayoutReadsBackExactly)
{
    env_.Set("CVNLogging", "1");
    // The write is bracketed by two clock readings, so its time stamp matches one of them even
    // when the second changes during the call.
    time_t before = std::time(nullptr);
    WriteLog("spInitialize");
    time_t after = std::time(nullptr);

    std::string content = Content();
    ASSERT_GE(content.size(), 2u);
    EXPECT_EQ("\r\n", content.substr(content.size() - 2));
    std::vector<std::string> lines = LogLines(content);
    ASSERT_EQ(1u, lines.size());
    const std::string& line = lines[0];
    std::string why;
    EXPECT_EQ("spInitialize", LogMessageOf(line, &why)) << why << ": " << line;

    // The time part is this instant's local time in asctime layout.
    std::string expected[2];
    time_t instants[2] = {before, after};
    for (int i = 0; i < 2; ++i) {
        char text[64];
        // This layout mirrors asctime, as in "Www Mmm dd hh:mm:ss", with the year after the bar;
        // the day of the month starts at index 8.
        std::strftime(text, sizeof text, "%a %b %d %H:%M:%S|%Y", std::localtime(&instants[i]));
        // For example, "Mon Jan 05" becomes "Mon Jan  5".
        if (text[8] == '0')
            text[8] = ' ';   // asctime pads the day of month with a blank
        expected[i] = text;
    }
    // Only the first 19 characters and the four from index 24 are compared; the characters between
    // them are not checked.
    std::string seen = line.substr(0, 19) + "|" + line.substr(24, 4);
    EXPECT_TRUE(seen == expected[0] || seen == expected[1]) << line << " vs " << expected[0];
}

// A bare \n in a message is written as \r\n, just like the end of the line.
TEST_F(LogFile, LineBreakInMessageEndsWithCrLf)
{
    env_.Set("CVNLogging", "1");
    WriteLog("two\nparts");
    std::string content = Content();
    EXPECT_NE(std::string::npos, content.find("two\r\nparts\r\n")) << content;
}

// An explicit level above 0 writes whatever CVNLogging says, and a level of 0 or below never
// writes, even when the variable is on.
TEST_F(LogFile, ExplicitLevelDecidesRegardlessOfVariable)
{
    struct { const char* variable; int level; bool written; } cases[] = {
        {nullptr, 1, true}, {"0", 3, true},  {"abc", 1, true},
        {"5", 0, false},    {"5", -1, false}, {nullptr, 0, false},
    };
    for (const auto& c : cases) {
        if (c.variable)
            env_.Set("CVNLogging", c.variable);
        else
            env_.Unset("CVNLogging");
        WriteLogAtLevel(c.level, "HandleEvents - START");
        EXPECT_EQ(c.written, Exists()) << (c.variable ? c.variable : "(unset)") << " level " << c.level;
        if (c.written) {
            std::string why;
            EXPECT_EQ("HandleEvents - START", LogMessageOf(Lines().at(0), &why)) << why;
        }
        DeleteFileA(FilePath().c_str());
    }
}

TEST_F(LogFile, DeletedFileIsCreatedAnew)
{
    env_.Set("CVNLogging", "1");
    WriteLog("before");
    ASSERT_TRUE(Exists());
    ASSERT_TRUE(DeleteFileA(FilePath().c_str()));
    WriteLog("after");
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(1u, lines.size());
    std::string why;
    EXPECT_EQ("after", LogMessageOf(lines[0], &why)) << why;
}

TEST_F(LogFile, FileReadableWhileLogging)
{
    env_.Set("CVNLogging", "1");
    WriteLog("one");
    // The reader shares reading and writing, so the second line must still land while the file is
    // held open.
    HANDLE reader = CreateFileA(FilePath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    WriteLog("two");
    CloseHandle(reader);
    EXPECT_EQ(2u, Lines().size());
}

namespace {

// Checks that every expected message appears exactly once and every line is whole.
void ExpectAllLines(const std::vector<std::string>& lines, const std::set<std::string>& expected)
{
    // A multiset, so a line written twice shows a count of 2 and fails the check.
    std::multiset<std::string> messages;
    for (const auto& line : lines) {
        std::string why;
        std::string message = LogMessageOf(line, &why);
        EXPECT_TRUE(why.empty()) << why << ": " << line;
        messages.insert(message);
    }
    // The line count must equal the expected count and each message must occur once, so no line is
    // missing, extra or broken.
    EXPECT_EQ(expected.size(), lines.size());
    for (const auto& m : expected)
        EXPECT_EQ(1u, messages.count(m)) << m;
}

void WriteNumbered(const std::string& writer, int count)
{
    for (int i = 0; i < count; ++i)
        WriteLog((writer + " line " + std::to_string(i)).c_str());
}

std::set<std::string> Numbered(const std::vector<std::string>& writers, int count)
{
    std::set<std::string> all;
    for (const auto& w : writers)
        for (int i = 0; i < count; ++i)
            all.insert(w + " line " + std::to_string(i));
    return all;
}

// Starts this same test executable, limited to the child test, with its output sent to NUL. The
// tag is set in this process's environment only around CreateProcessA, because the child inherits
// a copy of the environment at that moment.
HANDLE StartChild(const std::string& tag)
{
    char exe[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = "\"" + std::string(exe) + "\" --gtest_filter=LogChildProcess.WritesNumberedLines";
    SetEnvironmentVariableA(kChildTagVariable, tag.c_str());
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // The NUL handle is made inheritable and CreateProcessA is told to inherit handles, so the
    // child can use it as stdout and stderr.
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    start.hStdOutput = start.hStdError = nul;
    PROCESS_INFORMATION process = {};
    BOOL ok = CreateProcessA(exe, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
    SetEnvironmentVariableA(kChildTagVariable, nullptr);
    CloseHandle(nul);
    // Returns null if the child could not start; the caller asserts on that.
    if (!ok)
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

} // namespace

// Both threads wait on a manual-reset event, so one SetEvent releases them together and their
// writes overlap.
TEST_F(LogFile, LinesFromTwoThreadsAllLand)
{
    env_.Set("CVNLogging", "1");
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread a([&] { WaitForSingleObject(go, INFINITE); WriteNumbered("thread A", kLinesPerWriter); });
    std::thread b([&] { WaitForSingleObject(go, INFINITE); WriteNumbered("thread B", kLinesPerWriter); });
    SetEvent(go);
    a.join();
    b.join();
    CloseHandle(go);
    ExpectAllLines(Lines(), Numbered({"thread A", "thread B"}, kLinesPerWriter));
}

TEST_F(LogFile, LinesFromTwoProcessesAllLand)
{
    env_.Set("CVNLogging", "1");
    // The event name includes the parent's process id, so two runs at the same time do not share
    // the event.
    std::string eventName = std::string(kChildStartEvent) + std::to_string(GetCurrentProcessId());
    // Set in the environment so the children inherit the name; env_ removes it after the test.
    env_.Set(kChildStartEvent, eventName);
    // The event exists before the children start, so their OpenEventA can find it.
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    HANDLE children[2] = {StartChild("process A"), StartChild("process B")};
    ASSERT_NE(nullptr, children[0]);
    ASSERT_NE(nullptr, children[1]);
    SetEvent(go);
    // The parent writes as well, making three writers and 600 lines in all.
    WriteNumbered("parent", kLinesPerWriter);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, children, TRUE, 60000));
    for (HANDLE child : children) {
        // The code starts at 1, so a failed GetExitCodeProcess cannot count as success.
        DWORD code = 1;
        GetExitCodeProcess(child, &code);
        EXPECT_EQ(0u, code);
        CloseHandle(child);
    }
    CloseHandle(go);
    ExpectAllLines(Lines(), Numbered({"process A", "process B", "parent"}, kLinesPerWriter));
}

// Runs only as the child of LinesFromTwoProcessesAllLand, which names it in the environment.
TEST(LogChildProcess, WritesNumberedLines)
{
    char tag[64] = {0}, eventName[64] = {0};
    // Run directly, without the tag and event name the parent sets, the test skips.
    if (!GetEnvironmentVariableA(kChildTagVariable, tag, sizeof tag) ||
        !GetEnvironmentVariableA(kChildStartEvent, eventName, sizeof eventName))
        GTEST_SKIP() << "runs only as a child of LogFile.LinesFromTwoProcessesAllLand";
    // SYNCHRONIZE access is all that is needed to wait on the event.
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, eventName);
    ASSERT_NE(nullptr, go);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(go, 60000));
    CloseHandle(go);
    WriteNumbered(tag, kLinesPerWriter);
}
