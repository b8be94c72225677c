// Where the communication library is loaded from.
#pragma once
#include <windows.h>

#include <string>

// Loads "KVXCommunication.dll" from the first of these folders that holds it: the driver's
// own, the host application's, the one the host named with SetDllDirectory, the system and
// Windows folders, then the folders of PATH given as full paths. Never from the current
// directory (nor a relative PATH entry, which names it): a library planted beside a document
// would otherwise run inside the host. A library loaded in the process already (it pins
// itself) is used as it is. loadedPath receives the full path of the library taken; null when
// none loads.
HMODULE LoadCommLibraryFile(std::string& loadedPath);
