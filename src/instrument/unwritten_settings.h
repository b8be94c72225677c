// A settings file that could not be written: what was to be kept there is gone at the next
// start, so the operator hears which file it is, and the log says which step lost it.
#pragma once
#include <windows.h>

class Corvane;

// Logs "<step>: settings file not written => FAIL" and shows error 23042 with the file's path
// on a line of its own, owned by `owner`.
void ShowSettingsNotWritten(const Corvane& device, HWND owner, const char* step);
