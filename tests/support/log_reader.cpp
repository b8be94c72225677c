/*
 * Gives a test its own driver log and reads it back. LogEnvironment points TEMP at a scratch
 * folder and sets CVNLogging; the log is then read whole from that folder. LogLines splits it at
 * CR LF, and LogMessageOf checks the fixed 31-column time stamp field by field before cutting the
 * message off behind it. WaitForText keeps recounting the text, sleeping on change notifications
 * for the folder between counts.
 */
#include "support/log_reader.h"

#include <windows.h>

#include <cctype>

namespace {

// An empty field counts as not all digits, so a missing field fails.
bool AllDigits(const std::string& s)
{
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !s.empty();
}

// Fixed columns: weekday 0-2, month 4-6, day 8-9, time 11-18, milliseconds 20-22, year 24-27 and
// ":  " at 28-30. Returns the first field that fails, or an empty string.
std::string LayoutProblem(const std::string& line)
{
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Fewer than 31 characters cannot hold the stamp, and this also keeps every index below up to
    // 30 in range.
    if (line.size() < 31)
        return "short line";
    bool day = false, month = false;
    for (const char* d : days)
        day = day || line.compare(0, 3, d) == 0;
    for (const char* m : months)
        month = month || line.compare(4, 3, m) == 0;
    if (!day || !month || line[3] != ' ' || line[7] != ' ' || line[10] != ' ')
        return "weekday or month";
    // A one-digit day has a blank in column 8.
    if (!(line[8] == ' ' || std::isdigit(static_cast<unsigned char>(line[8]))) ||
        !std::isdigit(static_cast<unsigned char>(line[9])))
        return "day of month";
    if (!AllDigits(line.substr(11, 2)) || line[13] != ':' || !AllDigits(line.substr(14, 2)) ||
        line[16] != ':' || !AllDigits(line.substr(17, 2)))
        return "time";
    if (line[19] != '.' || !AllDigits(line.substr(20, 3)) || line[23] != ' ')
        return "milliseconds";
    if (!AllDigits(line.substr(24, 4)) || line.compare(28, 3, ":  ") != 0)
        return "year, colon and two blanks";
    return std::string();
}

} // namespace

LogEnvironment::LogEnvironment(const char* level)
{
    env_.Set("TEMP", folder_.Path());
    SetLevel(level);
}

void LogEnvironment::SetLevel(const char* level)
{
    if (level)
        env_.Set("CVNLogging", level);
    else
        env_.Unset("CVNLogging");
}

std::vector<std::string> LogLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Only CR LF ends a line; a lone LF stays inside its line.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // Text ending in CR LF adds no empty line; an unfinished last write is marked instead.
    if (start < text.size())
        lines.push_back(text.substr(start) + "<no line end>");
    return lines;
}

std::string LogMessageOf(const std::string& line, std::string* why)
{
    std::string problem = LayoutProblem(line);
    if (why)
        *why = problem;
    // The message begins at column 31, right after ":  ".
    return problem.empty() ? line.substr(31) : std::string();
}

std::vector<std::string> LogMessages(const std::string& text)
{
    std::vector<std::string> messages;
    for (const std::string& line : LogLines(text)) {
        std::string message = LogMessageOf(line);
        // A line without the layout is kept whole, so no line drops out of the list.
        messages.push_back(message.empty() ? line : message);
    }
    return messages;
}

size_t LogEnvironment::CountOf(const std::string& text) const
{
    std::string log = ReadLog();
    size_t count = 0;
    // The search resumes after each match, so matches never overlap: "aa" in "aaa" counts once.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++count;
    return count;
}

bool LogEnvironment::WaitForText(const std::string& text, size_t count, unsigned timeoutMs) const
{
    // The folder is watched rather than the file, so the log's creation is noticed too.
    HANDLE changes = FindFirstChangeNotificationA(
        Folder().c_str(), FALSE, FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME);
    DWORD start = GetTickCount();
    bool found;
    while (!(found = CountOf(text) >= count) && GetTickCount() - start < timeoutMs) {
        // A change that slipped by between the look and the wait costs one round, no more.
        const DWORD kRoundMs = 250;
        // A notification is re-armed after it fires; without a handle, the loop falls back to
        // polling every round.
        if (changes != INVALID_HANDLE_VALUE && WaitForSingleObject(changes, kRoundMs) == WAIT_OBJECT_0)
            FindNextChangeNotification(changes);
        else if (changes == INVALID_HANDLE_VALUE)
            Sleep(kRoundMs);
    }
    if (changes != INVALID_HANDLE_VALUE)
        FindCloseChangeNotification(changes);
    return found;
}
