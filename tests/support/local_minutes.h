// A calibration time as the operator reads it in the calibration dialog: day, month, day of
// month, hours and minutes, in local time.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

inline std::string LocalMinutes(int64_t t)
{
    std::time_t value = static_cast<std::time_t>(t);
    char text[32] = {0};
    std::strftime(text, sizeof text, "%a %b %d %H:%M", std::localtime(&value));
    return text;
}
