/*
 * Loads the communication DLL from the running program's folder and binds its functions into this
 * object's KvxFunctions members. Unload frees the library and resets the handle, so a repeated
 * Unload does nothing.
 */
#include "kvx_api.h"

#include "sim_process.h"

bool KvxApi::Load(std::string* missing)
{
    std::string path = simctl::ProgramFolder() + "\\" + kKvxLibraryFile;
    module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        if (missing) *missing = path;
        return false;
    }
    const char* name = BindKvxFunctions(module, *this);
    if (name != nullptr && missing != nullptr)
        *missing = name;
    return name == nullptr;
}

void KvxApi::Unload()
{
    if (module != nullptr)
        FreeLibrary(module);
    module = nullptr;
}
