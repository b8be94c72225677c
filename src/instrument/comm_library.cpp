#include "instrument/comm_library.h"

#include "core/log/log_line.h"
#include "instrument/library_machine.h"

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

CommPlacement ChooseCommPlacement(WORD libraryMachine)
{
    // The surrogate is a 32-bit program: a 32-bit library goes there from a 64-bit driver, and
    // only a 32-bit library can; anything else is the driver's own to load (or to refuse).
    if (libraryMachine == IMAGE_FILE_MACHINE_I386 && kDriverMachine != IMAGE_FILE_MACHINE_I386)
        return CommPlacement::Surrogate;
    if (kDriverMachine != IMAGE_FILE_MACHINE_I386)
        return CommPlacement::InProcess;
    char value[64];
    DWORD n = GetEnvironmentVariableA("CVNKvxSurrogate", value, sizeof value);
    // The same number reading as the log level's.
    bool wanted = n > 0 && n < sizeof value && ParseLogLevel(value) == 1;
    return wanted ? CommPlacement::Surrogate : CommPlacement::InProcess;
}
