// Writers of one settings file take turns, within this process and across processes (two
// hosts using one instrument's file): a named mutex per file. A holder that died leaves the
// mutex abandoned, and the next writer takes it.
#pragma once
#include <windows.h>

// Long enough for any writer that works; a writer that hangs must not hang the next one.
constexpr DWORD kSettingsLockTimeoutMs = 10000;

class SettingsFileLock {
public:
    explicit SettingsFileLock(const char* path, DWORD timeoutMs = kSettingsLockTimeoutMs);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

    bool Held() const { return held_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};
