// The library's application object: it keeps its own module as the source of dialogs,
// strings and icons until the host names a language module.
#include "driver/own_unwinder.h"
#include "module/module_records.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        hResources = instance;
        hDriverModule = instance;
        DisableThreadLibraryCalls(instance);
        KeepFramesWithTheDriversUnwinder(instance);
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        // Only when the host unloads the driver: at process exit other threads were ended
        // wherever they were, perhaps inside the unwinder's lock, and the registry goes anyway.
        ReleaseFramesFromTheDriversUnwinder();
    }
    return TRUE;
}
