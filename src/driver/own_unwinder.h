// The driver's unwind tables with the driver's own unwinder, whichever MinGW runtime the
// host process has loaded before it.
#pragma once
#include <windows.h>

#ifdef _WIN64
// x86-64 code unwinds through the image's exception directory, which Windows finds itself from
// the module; no runtime holds tables of the driver, so there is nothing to keep.
inline void KeepFramesWithTheDriversUnwinder(HMODULE) {}
inline void ReleaseFramesFromTheDriversUnwinder() {}
#else

// At load, after the C runtime's start-up: registers the driver's unwind tables with the
// unwinder linked into the driver when its start-up code handed them elsewhere.
void KeepFramesWithTheDriversUnwinder(HMODULE driver);
// At unload by FreeLibrary: takes back what the call above registered.
void ReleaseFramesFromTheDriversUnwinder();
#endif
