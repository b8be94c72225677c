// What the child hosts that host tests start have in common: each step they take prints one
// line, a failed step says which, and they find what they load in their own folder.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

inline int Fail(const char* step)
{
    std::printf("FAILED: %s\n", step);
    return 1;
}

inline std::string ProgramFolder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string text(path, n);
    return text.substr(0, text.find_last_of('\\'));
}
