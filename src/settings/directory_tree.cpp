#include "core/settings/directory_text.h"
#include "settings/calibration_directory.h"

namespace {

bool IsDirectory(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "Already exists" is success only when what exists is a directory: a file of that name
// would make every later write into the folder fail.
int CodeForExisting(const std::string& path, DWORD code)
{
    if (code == ERROR_ALREADY_EXISTS)
        return IsDirectory(path) ? 0 : static_cast<int>(ERROR_ALREADY_EXISTS);
    return static_cast<int>(code);
}

} // namespace

int CreateDirectoryTree(std::string path, LPSECURITY_ATTRIBUTES security)
{
    path = StripTrailingSeparators(path);
    if (CreateDirectoryA(path.c_str(), security))
        return 0;
    DWORD code = GetLastError();
    if (code == ERROR_PATH_NOT_FOUND) {
        std::string parent;
        if (!ParentFolder(path, parent))
            return ERROR_PATH_NOT_FOUND;
        int parentCode = CreateDirectoryTree(parent, security);
        if (parentCode != 0)
            return parentCode;
        if (CreateDirectoryA(path.c_str(), security))
            return 0;
        code = GetLastError();
    }
    return CodeForExisting(path, code);
}
