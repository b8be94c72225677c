/*
 * Reads the fixed file version from a file's version resource and formats it as text;
 * ModuleVersion first turns a loaded module into its file path.
 */
#include "file_version.h"

#include <cstdio>
#include <vector>

std::string FileVersionOf(const std::string& path)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0)
        return std::string();
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data()))
        return std::string();
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        length < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != VS_FFI_SIGNATURE)
        return std::string();
    unsigned major = HIWORD(fixed->dwFileVersionMS), minor = LOWORD(fixed->dwFileVersionMS);
    unsigned patch = HIWORD(fixed->dwFileVersionLS), build = LOWORD(fixed->dwFileVersionLS);
    char text[64];
    if (build != 0)
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", major, minor, patch, build);
    else
        std::snprintf(text, sizeof text, "%u.%u.%u", major, minor, patch);
    return text;
}

std::string ModuleVersion(HMODULE module)
{
    char path[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    // A length of MAX_PATH or more means the path was cut short, so no version is read.
    if (n == 0 || n >= MAX_PATH)
        return std::string();
    return FileVersionOf(path);
}
