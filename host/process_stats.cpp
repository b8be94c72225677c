#include "process_stats.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

namespace {
unsigned long ThreadCount()
{
    DWORD self = GetCurrentProcessId();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    unsigned long count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == self)
            ++count;
    CloseHandle(snapshot);
    return count;
}
} // namespace

ProcessStats CurrentProcessStats()
{
    ProcessStats stats;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        stats.workingSetKb = memory.WorkingSetSize / 1024;
        stats.privateKb = memory.PrivateUsage / 1024;
    }
    DWORD handles = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &handles))
        stats.handles = handles;
    stats.threads = ThreadCount();
    return stats;
}
