/*
 * CorvanePathService.h — the path service a host offers Corvane32.dll: an in-process COM
 * class that maps a folder name to a folder. The driver creates it with
 * CoCreateInstance(CLSID_CorvanePathService, NULL, CLSCTX_INPROC_SERVER,
 * IID_ICorvanePathService, ...) and asks for the name L"QLIDriver"; it keeps its settings
 * file in "<folder>\Calibration Files\", which it creates. Without the class (or without a
 * folder for the name) it falls back to the registry's CommonDir value and then to the
 * current directory.
 *
 * The GUIDs are declared with DEFINE_GUID: define INITGUID before including <windows.h> in
 * the one source file that defines them, as usual with COM.
 */
#ifndef CORVANE_PATH_SERVICE_H
#define CORVANE_PATH_SERVICE_H

#include <windows.h>
#include <oleauto.h>
#include <unknwn.h>

/* {4C4474F6-033B-4AC1-994C-4477489B04AA}, ProgID "Corvane.PathService.1", version-independent
   "Corvane.PathService", threading model Both. */
DEFINE_GUID(CLSID_CorvanePathService, 0x4c4474f6, 0x033b, 0x4ac1, 0x99, 0x4c, 0x44, 0x77, 0x48, 0x9b, 0x04, 0xaa);
/* {91AC5130-A752-472A-AB98-C3AE7363F741} */
DEFINE_GUID(IID_ICorvanePathService, 0x91ac5130, 0xa752, 0x472a, 0xab, 0x98, 0xc3, 0xae, 0x73, 0x63, 0xf7, 0x41);

#define CORVANE_PATH_SERVICE_PROGID "Corvane.PathService.1"
#define CORVANE_PATH_SERVICE_DRIVER_FOLDER_NAME L"QLIDriver"

/*
 * GetFolderPath, the one method after IUnknown's three:
 *   folderName   the name asked for (the driver: L"QLIDriver"); compare it without regard to case
 *   folderPath   receives a new BSTR with the folder, which the caller frees with
 *                SysFreeString, or NULL when the name has no folder
 * Results: S_OK with a folder, S_FALSE without one (also for a NULL folderName), E_POINTER
 * when folderPath is NULL, E_OUTOFMEMORY.
 */
#if defined(__cplusplus) && !defined(CINTERFACE)
struct ICorvanePathService : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetFolderPath(BSTR folderName, BSTR* folderPath) = 0;
};
#else
typedef struct ICorvanePathService ICorvanePathService;
typedef struct ICorvanePathServiceVtbl {
    HRESULT (STDMETHODCALLTYPE* QueryInterface)(ICorvanePathService* self, REFIID iid, void** object);
    ULONG (STDMETHODCALLTYPE* AddRef)(ICorvanePathService* self);
    ULONG (STDMETHODCALLTYPE* Release)(ICorvanePathService* self);
    HRESULT (STDMETHODCALLTYPE* GetFolderPath)(ICorvanePathService* self, BSTR folderName, BSTR* folderPath);
} ICorvanePathServiceVtbl;
struct ICorvanePathService {
    const ICorvanePathServiceVtbl* lpVtbl;
};
#endif

#endif /* CORVANE_PATH_SERVICE_H */
