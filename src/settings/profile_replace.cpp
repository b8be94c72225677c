// A whole section written at once: into a temporary copy, which then replaces the file.
#include "settings/profile_file.h"

#include "core/settings/directory_text.h"
#include "settings/settings_file_lock.h"

namespace {

// A program reading the file can hold it open for a moment, which makes replacing it fail.
constexpr int kReplaceAttempts = 5;
constexpr DWORD kReplaceRetryMs = 20;

std::string FolderOf(const char* path)
{
    std::string folder;
    return (ParentFolder(path, folder) && !folder.empty()) ? folder : std::string(".");
}

bool FileExists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// A file made read-only is not written, as the profile functions would not write it; a
// replace would otherwise go through where a key-by-key write is refused.
bool ReadOnly(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// The temporary copy starts as the file itself, so that its other keys and sections stay.
bool StartCopy(const char* path, const char* temp)
{
    if (FileExists(path) && !CopyFileA(path, temp, FALSE))
        return false;
    // A read-only original gives a read-only copy, which could be neither written nor removed.
    return SetFileAttributesA(temp, FILE_ATTRIBUTE_NORMAL) != FALSE;
}

bool ReplaceWith(const char* temp, const char* path)
{
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DWORD error = GetLastError();
        if (attempt >= kReplaceAttempts || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED))
            return false;
        Sleep(kReplaceRetryMs);
    }
}

} // namespace

bool ProfileFile::WriteAll(const std::vector<ProfileEntry>& entries) const
{
    if (!Exists())
        return false;
    SettingsFileLock lock(path_);
    if (!lock.Held() || ReadOnly(path_))
        return false;
    char temp[MAX_PATH] = "";
    if (GetTempFileNameA(FolderOf(path_).c_str(), "cvn", 0, temp) == 0)
        return false;
    bool ok = StartCopy(path_, temp);
    for (const ProfileEntry& entry : entries)
        ok = ok && WritePrivateProfileStringA(section_, entry.key.c_str(), entry.value.c_str(), temp) != FALSE;
    ok = ok && ReplaceWith(temp, path_);
    if (!ok)
        DeleteFileA(temp);
    return ok;
}
