// Where each dialog, string and icon is loaded from: the resource module hResources (the
// library's own module or the host's language module). A language module made for an older
// driver may lack a resource; then the library's own one stands in, and the log names the
// missing resource, so that a dialog still opens and a message still reads.
#pragma once
#include <windows.h>

// The module that holds dialog template `id`: hResources, or the library's own module when
// the language module lacks it.
HMODULE DialogSource(UINT id);

// LoadString from hResources, else from the library's own module; the count of characters.
int LoadDriverString(UINT id, char* out, int size);

// The icon `name` from hResources, else from the library's own module; null when neither has it.
HICON LoadDriverIcon(const char* name);

constexpr char kDriverIconName[] = "corvane2";

// The driver icon for a dialog that paints it: the one spInitialize loaded, taken anew from
// the module in use once the host has set another language module since (spSetLanguage only
// stores the handle, and writes no log line). Null while spInitialize has loaded none.
HICON DriverIconInUse();
