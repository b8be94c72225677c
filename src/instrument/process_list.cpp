#include "instrument/process_list.h"

#include <windows.h>
#include <psapi.h>

bool IsProcessRunning(const char* executableName)
{
    DWORD ids[1024];
    DWORD bytes = 0;
    if (!EnumProcesses(ids, sizeof ids, &bytes))
        return false;
    DWORD count = bytes / sizeof(DWORD);
    for (DWORD i = 0; i < count; ++i) {
        if (ids[i] == 0)
            continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]);
        if (!process)
            continue;
        char name[128] = {0};
        HMODULE module;
        DWORD needed;
        if (EnumProcessModules(process, &module, sizeof module, &needed))
            GetModuleBaseNameA(process, module, name, sizeof name);
        CloseHandle(process);
        if (lstrcmpiA(name, executableName) == 0)
            return true;
    }
    return false;
}
