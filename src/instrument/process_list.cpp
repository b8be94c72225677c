#include "instrument/process_list.h"

#include <windows.h>
#include <psapi.h>

namespace {

const char* BaseName(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c; ++c) {
        if (*c == '\\' || *c == '/')
            name = c + 1;
    }
    return name;
}

// The file name of the process's image. Asked of the process itself, not read from its module
// list: a process cannot list the modules of one of the other bitness (a 64-bit driver beside
// a 32-bit emulator), and the image name needs only the least of rights.
bool ImageNameIs(DWORD processId, const char* executableName)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return false;
    char path[MAX_PATH] = "";
    DWORD size = sizeof path;
    bool named = QueryFullProcessImageNameA(process, 0, path, &size) != 0;
    CloseHandle(process);
    return named && lstrcmpiA(BaseName(path), executableName) == 0;
}

} // namespace

bool IsProcessRunning(const char* executableName)
{
    DWORD ids[1024];
    DWORD bytes = 0;
    if (!EnumProcesses(ids, sizeof ids, &bytes))
        return false;
    DWORD count = bytes / sizeof(DWORD);
    for (DWORD i = 0; i < count; ++i) {
        if (ids[i] != 0 && ImageNameIs(ids[i], executableName))
            return true;
    }
    return false;
}
