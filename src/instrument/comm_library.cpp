#include "instrument/comm_library.h"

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
