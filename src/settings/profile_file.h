// One section of one INI file, read and written with the Windows profile functions.
// An empty file name stands for "no settings file": reads give the defaults and writes
// fail, so that a bare name never sends the profile functions to the Windows folder.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

// Values as the settings file keeps them: "%d"; a time as the "%d" of its low 32 bits;
// "%1.4f".
std::string ProfileIntText(int32_t value);
std::string ProfileTimeText(int64_t value);
std::string ProfileDoubleText(double value);

struct ProfileEntry {
    std::string key;
    std::string value;
};

class ProfileFile {
public:
    ProfileFile(const char* path, const char* section) : path_(path), section_(section) {}

    bool Exists() const { return path_ && *path_; }

    int32_t Int(const char* key, int32_t fallback) const;
    // A time kept as the decimal of its low 32 bits; the high half reads as 0.
    int64_t Time(const char* key) const;
    std::string Text(const char* key, const char* fallback, DWORD bufferSize) const;

    bool WriteText(const char* key, const char* value) const;
    bool WriteInt(const char* key, int32_t value) const;
    bool WriteTime(const char* key, int64_t value) const;
    bool WriteDouble(const char* key, double value) const;   // "%1.4f"

    // Writes every entry into the section in one step. The entries go into a copy of the
    // file in its folder, through the same profile functions, so the bytes are those that
    // writing them one by one into the file would give (its other keys and sections kept);
    // the copy then replaces the file at once. A kill or crash leaves the old file or the
    // new one, never a mix. Writers of one file take turns (SettingsFileLock).
    bool WriteAll(const std::vector<ProfileEntry>& entries) const;

private:
    const char* path_;
    const char* section_;
};
