/*
 * Replaces the characters that would let a text break out of a single file name with "_".
 */
#include "core/settings/file_name_part.h"

#include <cstring>

namespace {

bool UnsafeInFileName(unsigned char c)
{
    // A NUL is caught by c < 0x20 before strchr is reached, where it would otherwise match the
    // set's own terminator.
    return c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c) != nullptr;
}

} // namespace

std::string SafeFileNamePart(const std::string& text)
{
    std::string part = text;
    for (char& c : part)
        if (UnsafeInFileName(static_cast<unsigned char>(c)))
            c = '_';
    // Only the first character is changed: "..x" becomes "_.x".
    if (!part.empty() && part[0] == '.')
        part[0] = '_';
    return part;
}
