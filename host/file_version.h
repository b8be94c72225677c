// The version a program or DLL carries in its version resource, as Windows' file properties
// show it.
#pragma once
#include <windows.h>
#include <string>

// "major.minor.patch" (".build" added when it is not 0) of the file's fixed version
// information; empty when the file has no version resource.
std::string FileVersionOf(const std::string& path);

// The same for a loaded module, read from the file it was loaded from.
std::string ModuleVersion(HMODULE module);
