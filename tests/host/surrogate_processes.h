// The library's surrogate processes (CorvaneKvxBridge32.exe) that a host process started, as a
// test sees them in the prefix's process list.
#pragma once
#include <windows.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

// The ids of the surrogates whose parent is `parent` and that still run.
inline std::vector<DWORD> SurrogatesOf(DWORD parent)
{
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return found;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parent && lstrcmpiA(entry.szExeFile, "CorvaneKvxBridge32.exe") == 0)
            found.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

// True when every surrogate of `parent` has ended within timeoutMs (a generous bound: they end
// with their host at once).
inline bool SurrogatesOfEnd(DWORD parent, DWORD timeoutMs = 20000)
{
    for (DWORD id : SurrogatesOf(parent)) {
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
        if (!process)
            continue;   // ended already
        DWORD woke = WaitForSingleObject(process, timeoutMs);
        CloseHandle(process);
        if (woke != WAIT_OBJECT_0)
            return false;
    }
    return true;
}
