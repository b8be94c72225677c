// Where the communication library is loaded from.
#pragma once
#include <windows.h>

#include <string>

// Loads "KVXCommunication.dll" from the first of these folders that holds it: the driver's
// own, the host application's, the one the host named with SetDllDirectory, the system and
// Windows folders (for a 64-bit driver System32, then SysWOW64, the folder of 32-bit
// libraries), then the folders of PATH given as full paths. Never from the current
// directory (nor a relative PATH entry, which names it): a library planted beside a document
// would otherwise run inside the host. A library loaded in the process already (it pins
// itself) is used as it is. loadedPath receives the full path of the library taken; null when
// none loads.
HMODULE LoadCommLibraryFile(std::string& loadedPath);

// The full path of the library LoadCommLibraryFile would take first, without loading it: the
// one loaded in the process already, or the first of the folders above that holds the file.
// Empty when there is none.
std::string FindCommLibraryPath();

// The library's surrogate program, CorvaneKvxBridge32.exe, beside the driver; empty when the
// driver's folder is unknown.
std::string SurrogateProgramPath();
