/*
 * Changes environment variables for a test and records each variable's earlier state first, so
 * that the destructor can put it back.
 */
#include "support/scoped_environment.h"

#include <windows.h>


ScopedEnvironment::~ScopedEnvironment()
{
    // Reverse order leaves a variable that was set twice at its first saved state: Set("A","1")
    // then Set("A","2") restores "1", then the original.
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
        // A zero size counts as an existing variable unless the error, cleared just before, says
        // it was not found.
        s.existed = GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    }
    saved_.push_back(s);
}
