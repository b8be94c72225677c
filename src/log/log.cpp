#include "log/log.h"
#include "core/log/log_line.h"

#include <windows.h>
#include <sys/timeb.h>
#include <cstdio>
#include <ctime>
#include <string>

std::atomic<int> nLogLevel{0};

namespace {

std::string ReadEnvironment(const char* name, bool* exists)
{
    char small[256];
    DWORD n = GetEnvironmentVariableA(name, small, sizeof small);
    *exists = n != 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    if (n < sizeof small)
        return std::string(small, n);
    std::string value(n, '\0');
    DWORD m = GetEnvironmentVariableA(name, &value[0], n);
    value.resize(m < n ? m : 0);
    return value;
}

std::string CurrentStamp(unsigned* milliseconds)
{
    struct __timeb64 now;
    _ftime64(&now);
    *milliseconds = now.millitm;
    struct tm local;
    if (_localtime64_s(&local, &now.time) != 0)
        return std::string();
    char text[64] = {0};
    if (asctime_s(text, sizeof text, &local) != 0)
        return std::string();
    return text;
}

// Text-file line ends, also for line breaks inside the message.
std::string RecordOf(const std::string& line)
{
    std::string record;
    record.reserve(line.size() + 2);
    for (char c : line) {
        if (c == '\n')
            record += '\r';
        record += c;
    }
    record += "\r\n";
    return record;
}

// Writers of one file take turns through a lock on a byte far beyond any log's end, so
// readers of the text are never blocked. An append-only handle alone is not enough: two
// appends that find the same end of file write over each other.
void WriteAtEnd(HANDLE file, const std::string& record)
{
    OVERLAPPED turn = {};
    turn.Offset = 0xFFFFFFFEu;
    turn.OffsetHigh = 0x7FFFFFFFu;
    bool locked = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &turn) != FALSE;
    LARGE_INTEGER end = {};
    if (SetFilePointerEx(file, end, nullptr, FILE_END)) {
        DWORD written = 0;
        WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    }
    if (locked)
        UnlockFileEx(file, 0, 1, 0, &turn);
}

// One line, the file opened and closed again around it, so the file can be read, copied
// or deleted while the driver runs, and a deleted file is created anew.
void AppendLine(const std::string& line)
{
    bool exists = false;
    std::string temp = ReadEnvironment("TEMP", &exists);
    if (!exists)
        return;
    char path[1024];
    int n = std::snprintf(path, sizeof path, "%s\\Corvane32.txt", temp.c_str());
    if (n < 0 || n >= static_cast<int>(sizeof path))
        return;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    WriteAtEnd(file, RecordOf(line));
    CloseHandle(file);
}

void WriteLine(const char* message)
{
    try {
        unsigned ms = 0;
        std::string stamp = CurrentStamp(&ms);
        AppendLine(FormatLogLine(stamp.c_str(), ms, message));
    } catch (...) {
        // A log line is never worth failing the caller for.
    }
}

} // namespace

int ReadLogLevelFromEnvironment()
{
    try {
        bool exists = false;
        std::string value = ReadEnvironment("CVNLogging", &exists);
        return exists ? ParseLogLevel(value.c_str()) : 0;
    } catch (...) {
        return 0;
    }
}

void WriteLog(const char* message)
{
    if (ReadLogLevelFromEnvironment() > 0)
        WriteLine(message);
}

void WriteLogAtLevel(int level, const char* message)
{
    if (level > 0)
        WriteLine(message);
}
