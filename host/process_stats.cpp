/*
 * Samples the current process's working set, private memory, handle count and thread count for
 * watching growth. Each figure comes from its own query, and one that cannot be read stays 0. When
 * the per-process handle count is zero, handles fall back to counting this process's entries in
 * the system-wide handle table.
 */
#include "process_stats.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <vector>

namespace {
unsigned long ThreadCount()
{
    // Takes a snapshot of every thread in the system and counts those owned by this process;
    // returns 0 when the snapshot cannot be taken.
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
// Wine answers GetProcessHandleCount with 0; the system's handle table, which it does keep,
// is counted instead when that happens.
unsigned long HandlesInSystemTable()
{
    // Layout of one record in the table the query fills in. The buffer starts with the entry
    // count, padded to pointer width, followed by these records.
    struct Entry {
        ULONG ownerPid;
        BYTE objectType, flags;
        USHORT value;
        PVOID object;
        ACCESS_MASK access;
    };
    using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return 0;
    constexpr ULONG kSystemHandleInformation = 16;
    constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004);
    std::vector<BYTE> buffer(64 * 1024);
    LONG status;
    ULONG needed = 0;
    // While the query reports a length mismatch, the buffer doubles from 64 KiB up to a cap of 64
    // MiB. Any negative final status, including a mismatch at the cap, gives 0.
    while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
               kLengthMismatch &&
           buffer.size() < (64u << 20))
        buffer.resize(buffer.size() * 2);
    if (status < 0)
        return 0;
    ULONG count = *reinterpret_cast<ULONG*>(buffer.data());
    // fits bounds the scan to the records the buffer actually holds, even if the reported count is
    // larger.
    size_t fits = (buffer.size() - sizeof(ULONG_PTR)) / sizeof(Entry);
    const Entry* entries = reinterpret_cast<const Entry*>(buffer.data() + sizeof(ULONG_PTR));
    DWORD self = GetCurrentProcessId();
    unsigned long mine = 0;
    for (ULONG i = 0; i < count && i < fits; ++i)
        if (entries[i].ownerPid == self)
            ++mine;
    return mine;
}
} // namespace

ProcessStats CurrentProcessStats()
{
    ProcessStats stats;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        // Byte counts are truncated to whole KiB.
        stats.workingSetKb = memory.WorkingSetSize / 1024;
        // Wine leaves PrivateUsage empty; PagefileUsage is the same count on Windows.
        stats.privateKb = (memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage) / 1024;
    }
    DWORD handles = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &handles))
        stats.handles = handles;
    if (stats.handles == 0)
        stats.handles = HandlesInSystemTable();
    stats.threads = ThreadCount();
    return stats;
}
