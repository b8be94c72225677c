#include "support/scoped_environment.h"

#include <windows.h>

#include <atomic>

ScopedEnvironment::~ScopedEnvironment()
{
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        SetEnvironmentVariableA(it->name.c_str(), it->existed ? it->value.c_str() : nullptr);
}

void ScopedEnvironment::Set(const char* name, const std::string& value)
{
    Remember(name);
    SetEnvironmentVariableA(name, value.c_str());
}

void ScopedEnvironment::Unset(const char* name)
{
    Remember(name);
    SetEnvironmentVariableA(name, nullptr);
}

void ScopedEnvironment::Remember(const char* name)
{
    Saved s{name, false, std::string()};
    SetLastError(0);
    DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
    if (size > 0) {
        std::string value(size, '\0');
        DWORD n = GetEnvironmentVariableA(name, &value[0], size);
        value.resize(n < size ? n : 0);
        s.existed = true;
        s.value = value;
    } else {
        s.existed = GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    }
    saved_.push_back(s);
}

ScratchFolder::ScratchFolder(const char* purpose)
{
    static std::atomic<unsigned> counter{0};
    char temp[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, temp);
    for (;;) {
        path_ = std::string(temp) + purpose + "_" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(++counter);
        if (CreateDirectoryA(path_.c_str(), nullptr) || GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
}

ScratchFolder::~ScratchFolder()
{
    for (const auto& name : Files())
        DeleteFileA((path_ + "\\" + name).c_str());
    RemoveDirectoryA(path_.c_str());
}

std::vector<std::string> ScratchFolder::Files() const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}
