// Dates and times written after a pattern such as "dd/MM/yy at hh:mm AM/PM".
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

// The pattern used when none (or an empty one) is given.
extern const char kDefaultDatePattern[];

// `time` (seconds since 1970; 0 for now) broken down in local time and written after
// `pattern`. Tokens, tried in this order at every position:
//   dd d      day of month, two digits / as many as needed
//   MM M      month 1..12
//   yyyy yy   year with four digits / year mod 100 with two
//   hh h      hour on the 12-hour clock (0..12 as they are, 13..23 less 12)
//   HH H      hour 0..23
//   mm m      minutes
//   AM/PM     (any case) the token's own first two letters before noon, its last two after
//   A/P       (any case) the token's first letter before noon, its last after
//   '...'     the text between the quotes (an unclosed quote runs to the end)
// Every other character stands for itself.
std::string FormatDate(const char* pattern, int64_t time);

// The same for a time already broken down (only the day, month, year, hour and minute
// fields are read).
std::string FormatDateParts(const char* pattern, const std::tm& when);
