/*
 * Finds the driver's folder through the host's in-process path service over COM and makes sure it
 * exists. GetHostDriverFolder initialises COM on the calling thread, creates the service and asks
 * it (AskService) for the folder it maps kDriverFolderName to. The returned BSTR is turned into
 * ANSI text by Narrow. The folder is then created with its parents by CreateDirectoryTree, and a
 * failure is shown to the operator with the system's text (ShowSystemError) before its code is
 * returned.
 */
#include "path_service_ids.h"
#include "module/call_context.h"
#include "settings/calibration_directory.h"

#include <objbase.h>

namespace {

std::string Narrow(const wchar_t* text, UINT length)
{
    if (!text || length == 0)
        return std::string();
    // With an explicit length, no terminator is counted, so the size is just the bytes of the
    // text: 5 plain ASCII characters give 5, and the string needs no trimming.
    int size = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0,
                                   nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), &narrow[0], size, nullptr,
                        nullptr);
    return narrow;
}

void ShowSystemError(int code)
{
    char* text = nullptr;
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<char*>(&text), 0, nullptr);
    char fallback[64];
    if (length == 0 || !text)
        wsprintfA(fallback, "Error %d", code);
    {
        CallContextScope pumping(CallContext::Pump);
        MessageBoxA(nullptr, (length && text) ? text : fallback, "Error", MB_ICONINFORMATION);
    }
    if (text)
        LocalFree(text);
}

// The folder the service maps the driver's name to; false when it gave none.
bool AskService(ICorvanePathService* service, std::string& folder)
{
    BSTR name = SysAllocString(kDriverFolderName);
    BSTR path = nullptr;
    service->GetFolderPath(name, &path);
    SysFreeString(name);
    // A null path means no folder, whatever the call returned.
    if (!path)
        return false;
    folder = Narrow(path, SysStringLen(path));
    SysFreeString(path);
    return true;
}

} // namespace

int GetHostDriverFolder(std::string& folder)
{
    int result = 1;
    // A thread already in another apartment makes CoInitialize fail; uninitialising then
    // would tear down the caller's COM, so only a successful initialisation is undone.
    HRESULT init = CoInitialize(nullptr);
    if (FAILED(init))
        return result;
    ICorvanePathService* service = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_CorvanePathService, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_ICorvanePathService, reinterpret_cast<void**>(&service))) &&
        service) {
        if (AskService(service, folder)) {
            result = CreateDirectoryTree(folder, nullptr);
            if (result != 0)
                ShowSystemError(result);
        }
        service->Release();
    }
    // A successful CoInitialize, S_FALSE included, must be paired with CoUninitialize. Otherwise
    // the thread's COM reference count stays raised.
    CoUninitialize();
    return result;
}
