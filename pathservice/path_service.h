// The path service object and its class factory.
#pragma once
#include "path_service_ids.h"

#include <atomic>

// Objects and server locks alive; the DLL may unload when both are 0.
extern std::atomic<long> gPathServiceObjects;
extern std::atomic<long> gPathServiceLocks;

class PathService : public ICorvanePathService {
public:
    PathService();
    virtual ~PathService();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetFolderPath(BSTR folderName, BSTR* folderPath) override;

private:
    std::atomic<ULONG> references_;
};

class PathServiceFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};
