// The calibration directory: where the settings file lives. The host's path service is
// asked first, the host's "CommonDir" registry value second.
#pragma once
#include <windows.h>
#include <string>

// 1 and the directory (ending with "\") when one was found; 0 when none, with `directory`
// left empty or, when the service's folder could not be created, holding that folder.
int GetCalibrationDirectory(std::string& directory);

// 0 when the path service gave a folder and it exists (created with its parents if
// needed); 1 when the service is unavailable or gave no folder; otherwise the Win32 error
// of creating it, after the operator has seen the system's text for it.
int GetHostDriverFolder(std::string& folder);

// 0 when the directory exists afterwards (missing parents are created first), else a
// Win32 error code. A file in the directory's place is an error (ERROR_ALREADY_EXISTS).
int CreateDirectoryTree(std::string path, LPSECURITY_ATTRIBUTES security);

// The host's "CommonDir" value from one registry key below HKEY_LOCAL_MACHINE, in one of the
// registry's views (KEY_WOW64_64KEY, KEY_WOW64_32KEY, or 0 for the program's own); false when
// the key or a string value is missing.
bool ReadCommonDir(const char* subKey, std::string& value, REGSAM view = 0);
