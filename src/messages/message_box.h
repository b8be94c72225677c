// Message boxes by string-table id. Texts always come from the resource module hResources.
#pragma once
#include <windows.h>
#include <string>

// Loads a string of the string table from hResources (from the driver's own module when a
// language module lacks it); empty when missing.
std::string LoadResString(UINT id);

// Warning box (information icon) / error box (exclamation icon) titled "<word> <id>", `id`
// a string id of 16 bits. Id 0 shows nothing and returns 0; otherwise returns id. The id is an
// int because the argument before "..." must be of a type that promotion leaves as it is.
unsigned short ShowWarningMessage(HWND owner, int id, ...);
unsigned short ShowErrorMessage(HWND owner, int id, ...);
// The error box of string `id` with, on a line of its own, what it is about (a file's path):
// the operator needs to know which file, and the string table's texts name none.
unsigned short ShowErrorMessageAbout(HWND owner, unsigned short id, const char* subject);
