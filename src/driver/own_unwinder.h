// The driver's unwind tables with the driver's own unwinder, whichever MinGW runtime the
// host process has loaded before it.
#pragma once
#include <windows.h>

// At load, after the C runtime's start-up: registers the driver's unwind tables with the
// unwinder linked into the driver when its start-up code handed them elsewhere.
void KeepFramesWithTheDriversUnwinder(HMODULE driver);
// At unload by FreeLibrary: takes back what the call above registered.
void ReleaseFramesFromTheDriversUnwinder();
