/*
 * Builds a log line's text from an asctime stamp, the milliseconds and a message. Also joins a tag
 * to a text and reads a log level from text. Null inputs count as empty text throughout.
 */
#include "core/log/log_line.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

std::string FormatLogLine(const char* asctimeText, unsigned milliseconds, const char* message)
{
    std::string stamp = asctimeText ? asctimeText : "";
    // Dropping the newline that asctime ends with keeps it out of the middle of the line.
    if (!stamp.empty() && stamp.back() == '\n')
        stamp.pop_back();
    // asctime: "Wed Jul 13 17:06:44 2022" -> time part (19 characters), then the year.
    std::string timePart = stamp.substr(0, 19);
    // The year starts after the blank at index 19, so a stamp of 20 characters or fewer gives no
    // year.
    std::string yearPart = stamp.size() > 20 ? stamp.substr(20) : std::string();
    char millis[8];
    // Only the part below one second is used: 1234 gives "234" and 7 gives "007".
    std::snprintf(millis, sizeof millis, "%03u", milliseconds % 1000u);
    std::string line;
    line.reserve(timePart.size() + yearPart.size() + std::strlen(message ? message : "") + 8);
    line += timePart;
    line += '.';
    line += millis;
    line += ' ';
    line += yearPart;
    line += ":  ";
    line += message ? message : "";
    return line;
}

std::string ComposeTagged(const char* tag, const char* text)
{
    std::string s = tag ? tag : "";
    s += " - ";
    s += text ? text : "";
    return s;
}

int ParseLogLevel(const char* text)
{
    if (!text)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = (*text++ == '-');
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        // Checked after each digit, so the long long never overflows; "-99999999999" stops early
        // at INT_MIN.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}
