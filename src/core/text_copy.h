// Bounded copies into the fixed-size text fields: never beyond the field, always
// terminated.
#pragma once
#include <cstddef>
#include <cstring>

inline void CopyText(char* out, std::size_t size, const char* in)
{
    if (!out || size == 0)
        return;
    std::size_t n = in ? std::strlen(in) : 0;
    if (n >= size)
        n = size - 1;
    if (n)
        std::memcpy(out, in, n);
    out[n] = '\0';
}

template <std::size_t N>
inline void CopyText(char (&out)[N], const char* in)
{
    CopyText(out, N, in);
}
