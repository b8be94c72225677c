// The library stays loaded once loaded. Its static C++ threading runtime creates handles
// when the DLL starts that it does not give back when the DLL is unloaded, so a host that
// loads and frees it at every connection (as the driver does) would lose handles each time.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        HMODULE pinned = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCSTR>(instance), &pinned);
    }
    return TRUE;
}
