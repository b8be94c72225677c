// Numbers as the dialogs write and read them, free of any platform call.
#pragma once
#include <cstddef>

// Longest text FormatFixed produces.
const size_t kFixedTextMax = 47;
// Characters of a control's text that a number is read from.
const size_t kFloatTextRead = 11;

// `value` right-aligned in at least seven characters with `decimals` decimals (clamped to
// 0..9), like "%7.3f" with the 3 replaced; at most kFixedTextMax characters and never more
// than outSize - 1 go to `out`, which is always terminated.
void FormatFixed(char* out, size_t outSize, int decimals, float value);

// The number at the start of the first kFloatTextRead characters of `text`, by the atof
// rules (blanks skipped, stops at the first character that is not part of a number,
// 0 without a number), narrowed to float.
float ReadFloatText(const char* text);
