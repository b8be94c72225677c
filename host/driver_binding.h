// Corvane32.dll's exports bound the way a colour application binds them: GetProcAddress by
// each export's name, one slot for every export in Corvane32.h's lists. corvane-host and the
// host tests both bind through it.
#pragma once
#include <windows.h>
#include <string>

#include "Corvane32.h"

struct DriverExports {
#define CORVANE_EXPORT_SLOT(result, name, parameters) CORVANE_FN_##name name = nullptr;
    CORVANE32_EXPORTS(CORVANE_EXPORT_SLOT)
#undef CORVANE_EXPORT_SLOT
    // Bound by its decorated name, the only one it is exported under.
    CORVANE_FN_spSetReflectanceMode spSetReflectanceMode = nullptr;
    // The option dialogs' procedures.
#define CORVANE_DIALOG_SLOT(name) CORVANE_FN_DialogProcedure name = nullptr;
    CORVANE32_DIALOG_PROCEDURES(CORVANE_DIALOG_SLOT)
#undef CORVANE_DIALOG_SLOT

    // Binds every export from module. Returns the name of the first one missing, or an
    // empty text when all were found.
    std::string BindAll(HMODULE module);
};

// The DLL beside corvane-host.exe, or a copy of it elsewhere.
struct DriverBinding : DriverExports {
    HMODULE module = nullptr;

    // Loads the DLL beside this program; on failure error says what is missing and what
    // to do about it.
    bool Load(std::string* error);
    // Loads the driver file at path instead (a copy of the DLL beside this program).
    bool LoadFile(const std::string& path, std::string* error);
    void Unload();
};
