/*
 * COM object and class factory for the path service. The factory creates PathService objects,
 * which answer GetFolderPath through ConfiguredFolder. Two global counters track the live objects
 * and the server locks.
 */
#include "path_service.h"

#include "folder_config.h"

#include <new>
#include <string>

std::atomic<long> gPathServiceObjects{0};
std::atomic<long> gPathServiceLocks{0};

// Starts with one reference, held by its creator; CreateInstance passes it on through
// QueryInterface and then drops its own.
PathService::PathService() : references_(1) { ++gPathServiceObjects; }
PathService::~PathService() { --gPathServiceObjects; }

HRESULT STDMETHODCALLTYPE PathService::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ICorvanePathService)) {
        *object = static_cast<ICorvanePathService*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE PathService::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE PathService::Release()
{
    // The new count is kept in a local because no member may be read after delete.
    ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE PathService::GetFolderPath(BSTR folderName, BSTR* folderPath)
{
    if (!folderPath)
        return E_POINTER;
    *folderPath = nullptr;
    // A null name, or a name with no folder, gives S_FALSE with folderPath null; on S_OK the
    // caller owns the BSTR.
    if (!folderName)
        return S_FALSE;
    std::wstring folder;
    // The name is bounded by the BSTR's stored length, not by a terminator.
    if (!ConfiguredFolder(std::wstring(folderName, SysStringLen(folderName)), folder))
        return S_FALSE;
    *folderPath = SysAllocStringLen(folder.data(), static_cast<UINT>(folder.size()));
    return *folderPath ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE PathServiceFactory::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        // No AddRef here, since the factory keeps no count.
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The factory is a static object; its lifetime is the module's.
ULONG STDMETHODCALLTYPE PathServiceFactory::AddRef() { return 2; }
ULONG STDMETHODCALLTYPE PathServiceFactory::Release() { return 1; }

HRESULT STDMETHODCALLTYPE PathServiceFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    PathService* service = new (std::nothrow) PathService();
    if (!service)
        return E_OUTOFMEMORY;
    HRESULT result = service->QueryInterface(iid, object);
    // On success the object keeps only the reference QueryInterface added; on failure this Release
    // deletes it.
    service->Release();
    return result;
}

HRESULT STDMETHODCALLTYPE PathServiceFactory::LockServer(BOOL lock)
{
    if (lock)
        ++gPathServiceLocks;
    else
        --gPathServiceLocks;
    return S_OK;
}
