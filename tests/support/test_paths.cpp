/*
 * Returns the folder of the running executable, or "." when its path has no separator.
 */
#include "support/test_paths.h"

#include <windows.h>

std::string ExecutableDirectory()
{
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : s.substr(0, slash);
}
