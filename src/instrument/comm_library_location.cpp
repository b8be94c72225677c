#include "instrument/comm_library_location.h"

#include "kvx_communication.h"
#include "module/module_records.h"

#include <vector>

namespace {

std::string FolderOf(const std::string& path)
{
    std::string::size_type slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A path Windows writes into a buffer of MAX_PATH characters, `ask(buffer, size)` giving
// its length: empty when there is none or it does not fit (a cut path names another place).
template <typename Ask>
std::string PathFromWindows(Ask ask)
{
    char path[MAX_PATH] = "";
    DWORD n = ask(path, static_cast<DWORD>(sizeof path));
    return n == 0 || n >= sizeof path ? std::string() : std::string(path, n);
}

std::string ModulePath(HMODULE module)
{
    return PathFromWindows([module](char* path, DWORD size) { return GetModuleFileNameA(module, path, size); });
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
    std::vector<std::string> folders = {
        FolderOf(ModulePath(hDriverModule)),
        FolderOf(ModulePath(nullptr)),
        PathFromWindows([](char* folder, DWORD size) { return GetDllDirectoryA(size, folder); }),
        PathFromWindows([](char* folder, DWORD size) { return GetSystemDirectoryA(folder, size); }),
#ifdef _WIN64
        // The system folder of 32-bit libraries, whose library runs in the surrogate; a 32-bit
        // driver's System32 is that folder already.
        PathFromWindows([](char* folder, DWORD size) { return GetSystemWow64DirectoryA(folder, size); }),
#endif
        PathFromWindows([](char* folder, DWORD size) { return GetWindowsDirectoryA(folder, size); })};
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

std::string FindCommLibraryPath()
{
    HMODULE module = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, kKvxLibraryFile, &module))
        return ModulePath(module);
    for (const std::string& folder : SearchFolders()) {
        if (folder.empty())
            continue;
        std::string path = folder + "\\" + kKvxLibraryFile;
        DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return path;
    }
    return std::string();
}

std::string SurrogateProgramPath()
{
    std::string folder = FolderOf(ModulePath(hDriverModule));
    return folder.empty() ? folder : folder + "\\" + kKvxSurrogateFile;
}
