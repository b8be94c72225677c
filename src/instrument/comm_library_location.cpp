#include "instrument/comm_library_location.h"

#include "kvx_communication.h"

#include <vector>

namespace {

std::string FolderOf(const std::string& path)
{
    std::string::size_type slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(module, path, sizeof path);
    return n == 0 || n >= sizeof path ? std::string() : std::string(path, n);
}

HMODULE DriverModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&DriverModule), &module);
    return module;
}

std::string HostDllDirectory()
{
    char folder[MAX_PATH] = "";
    DWORD n = GetDllDirectoryA(sizeof folder, folder);
    return n == 0 || n >= sizeof folder ? std::string() : std::string(folder, n);
}

std::string SystemFolder()
{
    char folder[MAX_PATH] = "";
    UINT n = GetSystemDirectoryA(folder, sizeof folder);
    return n == 0 || n >= sizeof folder ? std::string() : std::string(folder, n);
}

std::string WindowsFolder()
{
    char folder[MAX_PATH] = "";
    UINT n = GetWindowsDirectoryA(folder, sizeof folder);
    return n == 0 || n >= sizeof folder ? std::string() : std::string(folder, n);
}

// "C:\x" or "\\server\share"; "x", ".", "\x" (no drive) and "C:x" depend on the current
// directory.
bool IsFullPath(const std::string& folder)
{
    if (folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/'))
        return true;
    return folder.size() >= 2 && (folder[0] == '\\' || folder[0] == '/') && folder[0] == folder[1];
}

void AppendPathFolders(std::vector<std::string>& folders)
{
    DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (size == 0)
        return;
    std::string path(size, '\0');
    path.resize(GetEnvironmentVariableA("PATH", &path[0], size));
    std::string::size_type start = 0;
    while (start <= path.size()) {
        std::string::size_type end = path.find(';', start);
        if (end == std::string::npos)
            end = path.size();
        std::string folder = path.substr(start, end - start);
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
            folder = folder.substr(1, folder.size() - 2);
        if (IsFullPath(folder))
            folders.push_back(folder);
        start = end + 1;
    }
}

std::vector<std::string> SearchFolders()
{
    std::vector<std::string> folders = {FolderOf(ModulePath(DriverModule())), FolderOf(ModulePath(nullptr)),
                                        HostDllDirectory(), SystemFolder(), WindowsFolder()};
    AppendPathFolders(folders);
    return folders;
}

// The library's own imports are looked for beside it and in the system folders, not in the
// current directory either; a system without these flags takes the library's folder first.
HMODULE LoadFrom(const std::string& path)
{
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module && GetLastError() == ERROR_INVALID_PARAMETER)
        module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return module;
}

} // namespace

HMODULE LoadCommLibraryFile(std::string& loadedPath)
{
    loadedPath.clear();
    HMODULE module = nullptr;
    if (GetModuleHandleExA(0, kKvxLibraryFile, &module)) {
        loadedPath = ModulePath(module);
        return module;
    }
    for (const std::string& folder : SearchFolders()) {
        if (folder.empty())
            continue;
        std::string path = folder + "\\" + kKvxLibraryFile;
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            continue;
        if ((module = LoadFrom(path)) != nullptr) {
            loadedPath = ModulePath(module);
            return module;
        }
    }
    return nullptr;
}
