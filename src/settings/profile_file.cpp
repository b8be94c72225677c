/*
 * Reads and writes single keys of a ProfileFile's section through the Windows private-profile
 * functions. Every call checks Exists() first, so an empty path gives the fallback on reads and
 * false on writes. The typed writers format through the Profile*Text helpers and pass the text to
 * WriteText.
 */
#include "settings/profile_file.h"

#include <cstdio>
#include <vector>

int32_t ProfileFile::Int(const char* key, int32_t fallback) const
{
    if (!Exists())
        return fallback;
    return static_cast<int32_t>(GetPrivateProfileIntA(section_, key, fallback, path_));
}

int64_t ProfileFile::Time(const char* key) const
{
    return static_cast<int64_t>(static_cast<uint32_t>(Int(key, 0)));
}

std::string ProfileFile::Text(const char* key, const char* fallback, DWORD bufferSize) const
{
    if (!Exists() || bufferSize == 0)
        return fallback;
    std::vector<char> buffer(bufferSize, '\0');
    DWORD length = GetPrivateProfileStringA(section_, key, fallback, buffer.data(), bufferSize, path_);
    // The clamp keeps the string inside the buffer even when the returned count reaches
    // bufferSize.
    if (length >= bufferSize)
        length = bufferSize - 1;
    return std::string(buffer.data(), length);
}

bool ProfileFile::WriteText(const char* key, const char* value) const
{
    return Exists() && WritePrivateProfileStringA(section_, key, value, path_) != FALSE;
}

std::string ProfileIntText(int32_t value)
{
    char text[256];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

std::string ProfileTimeText(int64_t value)
{
    // Only the low 32 bits are kept, written as a signed decimal: 0x80000000 becomes
    // "-2147483648".
    return ProfileIntText(static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFF)));
}

std::string ProfileDoubleText(double value)
{
    char text[256];
    std::snprintf(text, sizeof text, "%1.4f", value);
    return text;
}

bool ProfileFile::WriteInt(const char* key, int32_t value) const
{
    return WriteText(key, ProfileIntText(value).c_str());
}

bool ProfileFile::WriteTime(const char* key, int64_t value) const
{
    return WriteText(key, ProfileTimeText(value).c_str());
}

bool ProfileFile::WriteDouble(const char* key, double value) const
{
    return WriteText(key, ProfileDoubleText(value).c_str());
}
