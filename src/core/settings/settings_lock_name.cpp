/*
 * Derives a per-file lock name from a hash of the path, after folding letter case and "/" so that
 * one file always gets one name.
 */
#include "core/settings/settings_lock_name.h"

#include <cstdint>
#include <cstdio>

namespace {

char Folded(char c)
{
    // "c:/x" and "C:\X" fold to the same characters and so hash alike; only ASCII letters are
    // folded.
    if (c == '/')
        return '\\';
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// FNV-1a over the folded path: short, stable across processes and builds.
uint64_t PathHash(const std::string& path)
{
    uint64_t hash = 14695981039346656037ULL;
    for (char c : path) {
        hash ^= static_cast<unsigned char>(Folded(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

std::string SettingsLockName(const std::string& fullPath)
{
    // The prefix plus 16 hex digits fits well within 64 bytes, and the name holds no "\".
    char name[64];
    std::snprintf(name, sizeof name, "Corvane32.SettingsFile.%016llx",
                  static_cast<unsigned long long>(PathHash(fullPath)));
    return name;
}
