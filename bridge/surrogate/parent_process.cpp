/*
 * Finds this process's parent by walking a Toolhelp process snapshot to its own entry. It can also
 * start a thread that ends this process with exit code 3 once the given parent handle is
 * signalled.
 */
#include "parent_process.h"

#include <tlhelp32.h>

DWORD ParentProcessId()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    DWORD self = GetCurrentProcessId();
    DWORD parent = 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    // If this process's entry never turns up, parent stays 0, which callers read as unknown.
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == self) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

namespace {
DWORD WINAPI ParentWatch(LPVOID parent)
{
    WaitForSingleObject(static_cast<HANDLE>(parent), INFINITE);
    ExitProcess(3);
}
}  // namespace

bool WatchParent(HANDLE parent)
{
    HANDLE thread = CreateThread(nullptr, 0, ParentWatch, parent, 0, nullptr);
    if (!thread)
        return false;
    // Closing the thread handle does not stop the thread. The parent handle passed in must stay
    // open while the thread waits on it.
    CloseHandle(thread);
    return true;
}
