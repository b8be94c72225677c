// The machine a library file is built for, read from its file before it is loaded: a process
// loads only libraries of its own machine, and the driver decides by it where the
// communication library runs.
#pragma once
#include <windows.h>

#include <string>

// IMAGE_FILE_MACHINE_I386, IMAGE_FILE_MACHINE_AMD64, ... from the file's PE header;
// IMAGE_FILE_MACHINE_UNKNOWN when the file cannot be read or holds no PE image.
WORD LibraryFileMachine(const std::string& path);

// The machine of the driver's own code.
#ifdef _WIN64
constexpr WORD kDriverMachine = IMAGE_FILE_MACHINE_AMD64;
#else
constexpr WORD kDriverMachine = IMAGE_FILE_MACHINE_I386;
#endif

// "32-bit", "64-bit", or "unknown" for another or no machine: how the operator's messages and
// the log name a library's kind.
const char* MachineBitness(WORD machine);
