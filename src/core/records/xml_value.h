// Values of Name/Value elements in the instrument's XML replies.
#pragma once
#include <cstddef>

// Finds `Name="<name>"`, then the first `Value="` after it, and copies the characters up to
// a double quote, a slash or a greater-than sign into out (at most outSize - 1 of them).
// out is always terminated; a missing name or value leaves it empty. Returns out.
char* FindXmlValue(const char* xml, const char* name, char* out, std::size_t outSize);
