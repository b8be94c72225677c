#include "instrument/comm_library.h"

#include "core/log/log_line.h"

CommLibrary Comm;

const char* BindCommLibrary(HMODULE module)
{
    const char* missing = BindKvxFunctions(module, Comm);
    if (missing)
        UnbindCommLibrary();
    return missing;
}

void UnbindCommLibrary()
{
    Comm = CommLibrary();
}

CommPlacement ChooseCommPlacement(const std::string& libraryPath)
{
    (void)libraryPath;
    char value[64];
    DWORD n = GetEnvironmentVariableA("CVNKvxSurrogate", value, sizeof value);
    // The same number reading as the log level's.
    bool wanted = n > 0 && n < sizeof value && ParseLogLevel(value) == 1;
    return wanted ? CommPlacement::Surrogate : CommPlacement::InProcess;
}
