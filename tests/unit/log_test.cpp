// The diagnostic log file "%TEMP%\Corvane32.txt", written through the real file system.
#include <gtest/gtest.h>

#include "log/log.h"
#include "support/scoped_environment.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const char kChildTagVariable[] = "CVN_LOG_TEST_CHILD";
const char kChildStartEvent[] = "CVN_LOG_TEST_START";
const int kLinesPerWriter = 200;

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start) + "<no line end>");
    return lines;
}

bool AllDigits(const std::string& s)
{
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !s.empty();
}

// The message of a line of layout "Www Mmm dd hh:mm:ss.mmm yyyy:  message"; empty with
// `why` set when the line does not have that layout.
std::string MessageOf(const std::string& line, std::string* why)
{
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    *why = "";
    if (line.size() < 31) {
        *why = "short line";
        return "";
    }
    bool day = false, month = false;
    for (const char* d : days)
        day = day || line.compare(0, 3, d) == 0;
    for (const char* m : months)
        month = month || line.compare(4, 3, m) == 0;
    if (!day || !month || line[3] != ' ' || line[7] != ' ' || line[10] != ' ')
        *why = "weekday or month";
    else if (!(line[8] == ' ' || std::isdigit(static_cast<unsigned char>(line[8]))) || !std::isdigit(line[9]))
        *why = "day of month";
    else if (!AllDigits(line.substr(11, 2)) || line[13] != ':' || !AllDigits(line.substr(14, 2)) ||
             line[16] != ':' || !AllDigits(line.substr(17, 2)))
        *why = "time";
    else if (line[19] != '.' || !AllDigits(line.substr(20, 3)) || line[23] != ' ')
        *why = "milliseconds";
    else if (!AllDigits(line.substr(24, 4)) || line.compare(28, 3, ":  ") != 0)
        *why = "year, colon and two blanks";
    return why->empty() ? line.substr(31) : std::string();
}

// Every test logs into a fresh folder named by TEMP; the environment is put back after it.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        env_.Set("TEMP", folder_.Path());
        env_.Unset("CVNLogging");
    }

    std::string FilePath() const { return folder_.Path() + "\\Corvane32.txt"; }

    bool Exists() const { return GetFileAttributesA(FilePath().c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::string Content() const
    {
        std::string text;
        FILE* f = std::fopen(FilePath().c_str(), "rb");
        if (!f)
            return text;
        char block[4096];
        for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;)
            text.append(block, n);
        std::fclose(f);
        return text;
    }

    std::vector<std::string> Lines() const { return SplitLines(Content()); }

    ScratchFolder folder_{"cvnlog"};
    ScopedEnvironment env_;
};

} // namespace

TEST_F(LogFile, PositiveLevelAddsOneLinePerCall)
{
    for (const char* level : {"1", "5", "12abc", " 7", "+2"}) {
        env_.Set("CVNLogging", level);
        WriteLog("spMeasure");
        WriteLog("spClose");
        std::vector<std::string> lines = Lines();
        ASSERT_EQ(2u, lines.size()) << level;
        std::string why;
        EXPECT_EQ("spMeasure", MessageOf(lines[0], &why)) << level << ": " << why;
        EXPECT_EQ("spClose", MessageOf(lines[1], &why)) << level << ": " << why;
        DeleteFileA(FilePath().c_str());
    }
}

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

TEST_F(LogFile, MissingTempWritesNothingAndReturns)
{
    env_.Set("CVNLogging", "1");
    env_.Unset("TEMP");
    WriteLog("spInitialize");
    WriteLogAtLevel(1, "Corvane::Corvane - NULL");
    EXPECT_TRUE(folder_.Files().empty());
}

TEST_F(LogFile, TempFolderMissingDropsTheLine)
{
    env_.Set("CVNLogging", "1");
    env_.Set("TEMP", folder_.Path() + "\\not-there");
    WriteLog("spInitialize");
    EXPECT_TRUE(folder_.Files().empty());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((folder_.Path() + "\\not-there").c_str()));
}

TEST_F(LogFile, LineLayoutReadsBackExactly)
{
    env_.Set("CVNLogging", "1");
    time_t before = std::time(nullptr);
    WriteLog("spInitialize");
    time_t after = std::time(nullptr);

    std::string content = Content();
    ASSERT_GE(content.size(), 2u);
    EXPECT_EQ("\r\n", content.substr(content.size() - 2));
    std::vector<std::string> lines = SplitLines(content);
    ASSERT_EQ(1u, lines.size());
    const std::string& line = lines[0];
    std::string why;
    EXPECT_EQ("spInitialize", MessageOf(line, &why)) << why << ": " << line;

    // The time part is this instant's local time in asctime layout.
    std::string expected[2];
    time_t instants[2] = {before, after};
    for (int i = 0; i < 2; ++i) {
        char text[64];
        std::strftime(text, sizeof text, "%a %b %d %H:%M:%S|%Y", std::localtime(&instants[i]));
        if (text[8] == '0')
            text[8] = ' ';   // asctime pads the day of month with a blank
        expected[i] = text;
    }
    std::string seen = line.substr(0, 19) + "|" + line.substr(24, 4);
    EXPECT_TRUE(seen == expected[0] || seen == expected[1]) << line << " vs " << expected[0];
}

TEST_F(LogFile, LineBreakInMessageEndsWithCrLf)
{
    env_.Set("CVNLogging", "1");
    WriteLog("two\nparts");
    std::string content = Content();
    EXPECT_NE(std::string::npos, content.find("two\r\nparts\r\n")) << content;
}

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
            EXPECT_EQ("HandleEvents - START", MessageOf(Lines().at(0), &why)) << why;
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
    EXPECT_EQ("after", MessageOf(lines[0], &why)) << why;
}

TEST_F(LogFile, FileReadableWhileLogging)
{
    env_.Set("CVNLogging", "1");
    WriteLog("one");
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
    std::multiset<std::string> messages;
    for (const auto& line : lines) {
        std::string why;
        std::string message = MessageOf(line, &why);
        EXPECT_TRUE(why.empty()) << why << ": " << line;
        messages.insert(message);
    }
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
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    start.hStdOutput = start.hStdError = nul;
    PROCESS_INFORMATION process = {};
    BOOL ok = CreateProcessA(exe, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
    SetEnvironmentVariableA(kChildTagVariable, nullptr);
    CloseHandle(nul);
    if (!ok)
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

} // namespace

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
    std::string eventName = std::string(kChildStartEvent) + std::to_string(GetCurrentProcessId());
    env_.Set(kChildStartEvent, eventName);
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    HANDLE children[2] = {StartChild("process A"), StartChild("process B")};
    ASSERT_NE(nullptr, children[0]);
    ASSERT_NE(nullptr, children[1]);
    SetEvent(go);
    WriteNumbered("parent", kLinesPerWriter);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, children, TRUE, 60000));
    for (HANDLE child : children) {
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
    if (!GetEnvironmentVariableA(kChildTagVariable, tag, sizeof tag) ||
        !GetEnvironmentVariableA(kChildStartEvent, eventName, sizeof eventName))
        GTEST_SKIP() << "runs only as a child of LogFile.LinesFromTwoProcessesAllLand";
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, eventName);
    ASSERT_NE(nullptr, go);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(go, 60000));
    CloseHandle(go);
    WriteNumbered(tag, kLinesPerWriter);
}
