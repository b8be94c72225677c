/*
 * Formats a time by a pattern of number tokens, AM/PM and A/P markers and quoted literals, tried
 * at each position in that order; any other character is copied as it is. An empty or null pattern
 * falls back to the default, and a zero time means the current time.
 */
#include "core/report/format_date.h"

#include <cctype>
#include <cstring>

const char kDefaultDatePattern[] = "dd/MM/yy";

namespace {

std::string TwoDigits(int value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

bool StartsWith(const char* text, const char* token)
{
    return std::strncmp(text, token, std::strlen(token)) == 0;
}

bool StartsWithAnyCase(const char* text, const char* token)
{
    for (; *token; ++text, ++token)
        if (std::toupper(static_cast<unsigned char>(*text)) != std::toupper(static_cast<unsigned char>(*token)))
            return false;
    return true;
}

// Hours 13 to 23 become 1 to 11, and 12 stays 12.
int TwelveHourClock(int hour)
{
    return hour > 12 ? hour - 12 : hour;
}

struct NumberToken {
    const char* token;
    bool twoDigits;
    int (*field)(const std::tm&);
};

// Longer tokens come before their prefixes, so "dd" is not read as two "d" and "yyyy" not as two
// "yy". Matching is case-sensitive, which separates MM (month) from mm (minutes).
const NumberToken kNumberTokens[] = {
    {"dd", true, [](const std::tm& t) { return t.tm_mday; }},
    {"d", false, [](const std::tm& t) { return t.tm_mday; }},
    {"MM", true, [](const std::tm& t) { return t.tm_mon + 1; }},
    {"M", false, [](const std::tm& t) { return t.tm_mon + 1; }},
    {"yyyy", false, [](const std::tm& t) { return t.tm_year + 1900; }},
    {"yy", true, [](const std::tm& t) { return (t.tm_year + 1900) % 100; }},
    {"hh", true, [](const std::tm& t) { return TwelveHourClock(t.tm_hour); }},
    {"h", false, [](const std::tm& t) { return TwelveHourClock(t.tm_hour); }},
    {"HH", true, [](const std::tm& t) { return t.tm_hour; }},
    {"H", false, [](const std::tm& t) { return t.tm_hour; }},
    {"mm", true, [](const std::tm& t) { return t.tm_min; }},
    {"m", false, [](const std::tm& t) { return t.tm_min; }},
};

// Writes the number token at `p` if there is one; returns its length, else 0.
size_t WriteNumberToken(const char* p, const std::tm& when, std::string& out)
{
    for (const auto& t : kNumberTokens) {
        if (StartsWith(p, t.token)) {
            int value = t.field(when);
            // tm_mday 7 gives "07" for "dd" and "7" for "d".
            out += t.twoDigits ? TwoDigits(value) : std::to_string(value);
            return std::strlen(t.token);
        }
    }
    return 0;
}

bool LocalTime(std::time_t time, std::tm& out)
{
#ifdef _WIN32
    return localtime_s(&out, &time) == 0;
#else
    return localtime_r(&time, &out) != nullptr;
#endif
}

} // namespace

std::string FormatDateParts(const char* pattern, const std::tm& when)
{
    if (!pattern || !*pattern)
        pattern = kDefaultDatePattern;
    bool afternoon = when.tm_hour >= 12;
    std::string out;
    const char* p = pattern;
    while (*p) {
        if (size_t used = WriteNumberToken(p, when, out)) {
            p += used;
        } else if (StartsWithAnyCase(p, "AM/PM")) {
            // Takes the first or the last two characters of the pattern's own text, so "am/pm"
            // writes "pm" in lower case.
            out.append(afternoon ? p + 3 : p, 2);
            p += 5;
        } else if (StartsWithAnyCase(p, "A/P")) {
            // Likewise writes one character of the marker as written, p[0] or p[2].
            out += afternoon ? p[2] : p[0];
            p += 3;
        } else if (*p == '\'') {
            // An unclosed quote copies the rest of the pattern literally; the quotes themselves
            // are never written.
            const char* close = std::strchr(p + 1, '\'');
            size_t length = close ? static_cast<size_t>(close - (p + 1)) : std::strlen(p + 1);
            out.append(p + 1, length);
            p += 1 + length + (close ? 1 : 0);
        } else {
            out += *p++;
        }
    }
    return out;
}

std::string FormatDate(const char* pattern, int64_t time)
{
    std::time_t t = time != 0 ? static_cast<std::time_t>(time) : std::time(nullptr);
    std::tm when = {};
    // A time the platform cannot convert gives an empty string.
    if (!LocalTime(t, when))
        return std::string();
    return FormatDateParts(pattern, when);
}
