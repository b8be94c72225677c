// The maker's communication library as the driver binds it (see kvx_communication.h).
#pragma once
#include "kvx_communication.h"

#include <string>

using CommLibrary = KvxFunctions;

// The bound functions of the loaded library; all null while none is bound.
extern CommLibrary Comm;

// Binds all ten functions from module. Returns the name of the first missing function,
// or null when all were found; on a missing function nothing stays bound.
const char* BindCommLibrary(HMODULE module);
void UnbindCommLibrary();

// Where the library the driver resolved runs, given the machine its file header names: in the driver's
// process, as by default, or in its surrogate process (CorvaneKvxBridge32.exe) when the
// environment's "CVNKvxSurrogate" is 1, read afresh at every start as "CVNLogging" is. The
// file's machine, read before anything loads it, comes first: a 64-bit driver sends a 32-bit
// library to the surrogate always, and keeps a 64-bit one in its process always. The one
// place that decides it.
enum class CommPlacement { InProcess, Surrogate };
CommPlacement ChooseCommPlacement(WORD libraryMachine);   // as LibraryFileMachine reads it
