// The library's application object: it keeps its own module as the source of dialogs,
// strings and icons until the host names a language module.
#include "module/module_records.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        hResources = instance;
        hDriverModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
