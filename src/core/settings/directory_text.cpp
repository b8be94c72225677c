/*
 * Text helpers for backslash-separated folder paths in the settings store; none of them touches
 * the file system.
 */
#include "core/settings/directory_text.h"

#include <cstring>

std::string StripTrailingSeparators(std::string path)
{
    // "C:\a\\\" becomes "C:\a".
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

std::string WithTrailingSeparator(std::string path)
{
    // Adds at most one separator and never turns an empty text into "\".
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path;
}

std::string CalibrationFilesFolder(const std::string& hostFolder)
{
    // "D:\Host\\" becomes "D:\Host\Calibration Files\".
    return StripTrailingSeparators(hostFolder) + "\\Calibration Files\\";
}

bool ParentFolder(const std::string& path, std::string& parent)
{
    // "C:\a\b" gives "C:\a", and "C:\" gives "C:".
    std::size_t last = path.rfind('\\');
    if (last == std::string::npos)
        return false;
    parent = path.substr(0, last);
    return true;
}

std::string TextFromValueBytes(const char* bytes, std::size_t size)
{
    if (!bytes)
        return std::string();
    // memchr looks only within `size` bytes, so a value without a terminator is read no further
    // than the buffer.
    const void* nul = std::memchr(bytes, '\0', size);
    std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : size;
    return std::string(bytes, length);
}
