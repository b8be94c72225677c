// The maker's communication library as the driver binds it (see kvx_communication.h).
#pragma once
#include "kvx_communication.h"

using CommLibrary = KvxFunctions;

// The bound functions of the loaded library; all null while none is bound.
extern CommLibrary Comm;

// Binds all ten functions from module. Returns the name of the first missing function,
// or null when all were found; on a missing function nothing stays bound.
const char* BindCommLibrary(HMODULE module);
void UnbindCommLibrary();
