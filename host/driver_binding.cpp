/*
 * Binds Corvane32.dll's exports into the function-pointer slots of DriverExports and manages the
 * loaded module. BindAll expands the export and dialog-procedure lists from Corvane32.h and looks
 * each name up with GetProcAddress. LoadFile loads a given DLL, binds it, and frees it again when
 * any export is missing. Load finds the DLL beside the running program before handing over to
 * LoadFile, and Unload releases the module and clears the handle.
 */
#include "driver_binding.h"

std::string DriverExports::BindAll(HMODULE module)
{
    // Only the first missing name is kept; later misses leave it as it is. Every slot is still
    // looked up, so a missing export simply stays null.
    std::string missing;
#define CORVANE_BIND_SLOT(result, name, parameters)                                              \
    name = reinterpret_cast<CORVANE_FN_##name>(reinterpret_cast<void*>(GetProcAddress(module, #name))); \
    if (!name && missing.empty())                                                                \
        missing = #name;
    CORVANE32_EXPORTS(CORVANE_BIND_SLOT)
#undef CORVANE_BIND_SLOT
    spSetReflectanceMode = reinterpret_cast<CORVANE_FN_spSetReflectanceMode>(
        reinterpret_cast<void*>(GetProcAddress(module, CORVANE_SET_REFLECTANCE_MODE_EXPORT)));
    if (!spSetReflectanceMode && missing.empty())
        missing = CORVANE_SET_REFLECTANCE_MODE_EXPORT;
#define CORVANE_BIND_DIALOG(name)                                                                \
    name = reinterpret_cast<CORVANE_FN_DialogProcedure>(reinterpret_cast<void*>(GetProcAddress(module, #name))); \
    if (!name && missing.empty())                                                                \
        missing = #name;
    CORVANE32_DIALOG_PROCEDURES(CORVANE_BIND_DIALOG)
#undef CORVANE_BIND_DIALOG
    return missing;
}

namespace {
std::string ProgramFolder()
{
    char path[MAX_PATH] = {0};
    // With a null module GetModuleFileNameA gives the running program's own path. If that path has
    // no slash at all, the folder is the current one, ".".
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? "." : s.substr(0, slash);
}
} // namespace

bool DriverBinding::Load(std::string* error)
{
    std::string path = ProgramFolder() + "\\Corvane32.dll";
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        *error = "Corvane32.dll was not found beside corvane-host.exe (" + path +
                 "). Build the project (scripts/test or cmake --build build) and run the host from build/bin.";
        return false;
    }
    return LoadFile(path, error);
}

bool DriverBinding::LoadFile(const std::string& path, std::string* error)
{
    module = LoadLibraryA(path.c_str());
    if (!module) {
        *error = "Corvane32.dll did not load from " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    std::string missing = BindAll(module);
    if (!missing.empty()) {
        *error = "Corvane32.dll has no export '" + missing + "': it is older than this host; rebuild both.";
        // Freeing the module here makes module null again, so a later Unload does nothing.
        Unload();
        return false;
    }
    return true;
}

void DriverBinding::Unload()
{
    if (module)
        FreeLibrary(module);
    module = nullptr;
}
