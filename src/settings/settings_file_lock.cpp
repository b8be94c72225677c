/*
 * Takes the named mutex for one settings file, keyed by its full path, waiting up to the timeout.
 * The destructor releases it only when it was held.
 */
#include "settings/settings_file_lock.h"

#include "core/settings/settings_lock_name.h"

#include <string>
#include <vector>

namespace {

// The path as Windows resolves it, so that two spellings of one file share the lock.
std::string FullPath(const char* path)
{
    DWORD size = GetFullPathNameA(path, 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::vector<char> buffer(size + 1, '\0');
    DWORD length = GetFullPathNameA(path, size + 1, buffer.data(), nullptr);
    return (length == 0 || length > size) ? std::string(path) : std::string(buffer.data(), length);
}

} // namespace

SettingsFileLock::SettingsFileLock(const char* path, DWORD timeoutMs)
{
    if (!path || !*path)
        return;
    mutex_ = CreateMutexA(nullptr, FALSE, SettingsLockName(FullPath(path)).c_str());
    if (!mutex_)
        return;
    DWORD waited = WaitForSingleObject(mutex_, timeoutMs);
    // After WAIT_ABANDONED this thread owns the mutex, so it counts as held and is released later.
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

SettingsFileLock::~SettingsFileLock()
{
    if (held_)
        ReleaseMutex(mutex_);
    if (mutex_)
        CloseHandle(mutex_);
}
