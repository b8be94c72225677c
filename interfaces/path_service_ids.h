// The host's path service as the driver and our stand-in server both see it: an
// in-process COM class that maps a folder name to a folder path.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <unknwn.h>

// {4C4474F6-033B-4AC1-994C-4477489B04AA}
static const CLSID CLSID_CorvanePathService = {
    0x4c4474f6, 0x033b, 0x4ac1, {0x99, 0x4c, 0x44, 0x77, 0x48, 0x9b, 0x04, 0xaa}};
// {91AC5130-A752-472A-AB98-C3AE7363F741}
static const IID IID_ICorvanePathService = {
    0x91ac5130, 0xa752, 0x472a, {0xab, 0x98, 0xc3, 0xae, 0x73, 0x63, 0xf7, 0x41}};

constexpr char kPathServiceProgId[] = "Corvane.PathService.1";
constexpr char kPathServiceVersionIndependentProgId[] = "Corvane.PathService";

// The folder name under which the driver asks for its own folder.
constexpr wchar_t kDriverFolderName[] = L"QLIDriver";

// Where the stand-in server takes its answers from (see docs/pathservice.md).
constexpr char kPathServiceConfigKey[] = "Software\\Corvane32 PathService";
constexpr char kPathServiceEnvironmentPrefix[] = "CorvanePathService_";
// A configured value that says "this name has no folder" (an empty environment variable
// cannot be told from a missing one).
constexpr wchar_t kPathServiceNoFolder[] = L"<none>";

// The method the driver calls is the fourth slot, right after IUnknown's three.
struct ICorvanePathService : public IUnknown {
    // *folderPath receives a new BSTR with the folder path (the caller frees it), or null
    // when the name has no folder. S_OK with a path, S_FALSE without, E_POINTER when
    // folderPath is null.
    virtual HRESULT STDMETHODCALLTYPE GetFolderPath(BSTR folderName, BSTR* folderPath) = 0;
};
