// The four exports of an in-process COM server.
#include "path_service.h"

#include <olectl.h>

#include <string>

namespace {

// DllMain sets this on process attach. ModulePath reads it, so registration records the path of
// this DLL rather than the path of the host executable.
HMODULE gModule = nullptr;
// One factory object with static storage is handed out by every successful DllGetClassObject call.
// It lives as long as the module does.
PathServiceFactory gFactory;

constexpr char kDescription[] = "Corvane path service";

// StringFromGUID2 gives the braced form of 38 characters plus the terminator, so 64 wide
// characters are enough. Each character is narrowed to a char, which keeps GUID text intact
// because it holds only hex digits, braces and hyphens.
std::string GuidText(const GUID& guid)
{
    wchar_t wide[64] = {};
    StringFromGUID2(guid, wide, 64);
    std::string text;
    for (const wchar_t* p = wide; *p; ++p)
        text += static_cast<char>(*p);
    return text;
}

// Creates the key or opens it if it exists, then writes one REG_SZ value. A null name writes the
// key's default value. The size includes the terminating null. Returns false when either step
// fails, and the key is closed once it was opened.
bool SetText(HKEY root, const std::string& subKey, const char* name, const std::string& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG status = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

std::string ModulePath()
{
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(gModule, path, MAX_PATH);
    // GetModuleFileNameA returns MAX_PATH when it truncates, so the length is clamped to the
    // buffer.
    return std::string(path, length < MAX_PATH ? length : MAX_PATH);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        gModule = instance;
        DisableThreadLibraryCalls(instance);
        // Stay loaded: the static C++ runtime's thread support keeps handles it created at
        // start-up when the DLL is unloaded, and COM unloads and reloads the server for
        // every client that creates and releases it.
        HMODULE pinned = nullptr;
        // Passing the instance as an address identifies this module. The handle that comes back is
        // not used.
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCSTR>(instance), &pinned);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Only the one class is served; any other CLSID gets CLASS_E_CLASSNOTAVAILABLE.
    if (!IsEqualCLSID(clsid, CLSID_CorvanePathService))
        return CLASS_E_CLASSNOTAVAILABLE;
    // The factory's QueryInterface decides whether the requested interface is returned.
    return gFactory.QueryInterface(iid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    // Unloading is allowed only when no objects are alive and no server locks are held.
    return (gPathServiceObjects == 0 && gPathServiceLocks == 0) ? S_OK : S_FALSE;
}

extern "C" HRESULT WINAPI DllRegisterServer()
{
    const std::string clsid = GuidText(CLSID_CorvanePathService);
    const std::string classKey = "CLSID\\" + clsid;
    // The && chain stops at the first failed write, so the keys after it are not written.
    bool ok = SetText(HKEY_CLASSES_ROOT, classKey, nullptr, kDescription) &&
              SetText(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", nullptr, ModulePath()) &&
              SetText(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "ThreadingModel", "Both") &&
              SetText(HKEY_CLASSES_ROOT, classKey + "\\ProgID", nullptr, kPathServiceProgId) &&
              SetText(HKEY_CLASSES_ROOT, classKey + "\\VersionIndependentProgID", nullptr,
                      kPathServiceVersionIndependentProgId);
    // Each ProgID key gets the description and a CLSID subkey that points back to the class. Once
    // ok is false, later writes are skipped.
    for (const char* progId : {kPathServiceProgId, kPathServiceVersionIndependentProgId}) {
        ok = ok && SetText(HKEY_CLASSES_ROOT, progId, nullptr, kDescription) &&
             SetText(HKEY_CLASSES_ROOT, std::string(progId) + "\\CLSID", nullptr, clsid);
    }
    // SELFREG_E_CLASS covers a failure of any single write.
    return ok ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    // The results of the deletes are ignored. Unregistering therefore reports S_OK even when the
    // keys were already absent.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ("CLSID\\" + GuidText(CLSID_CorvanePathService)).c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kPathServiceProgId);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kPathServiceVersionIndependentProgId);
    return S_OK;
}
