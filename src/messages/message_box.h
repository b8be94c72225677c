// Message boxes by string-table id. Texts always come from the resource module hResources.
#pragma once
#include <windows.h>
#include <string>

// Loads a string of the string table from hResources (from the driver's own module when a
// language module lacks it); empty when missing.
std::string LoadResString(UINT id);

// Warning box (information icon) / error box (exclamation icon) titled "<word> <id>".
// Id 0 shows nothing and returns 0; otherwise returns id.
unsigned short ShowWarningMessage(HWND owner, unsigned short id, ...);
unsigned short ShowErrorMessage(HWND owner, unsigned short id, ...);
// The error box of string `id` with, on a line of its own, what it is about (a file's path):
// the operator needs to know which file, and the string table's texts name none.
unsigned short ShowErrorMessageAbout(HWND owner, unsigned short id, const char* subject);
