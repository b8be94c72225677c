// Dates written after a pattern, token by token.
#include <gtest/gtest.h>

#include "core/report/format_date.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Builds a tm straight from calendar numbers: the year is stored relative to 1900 and the month
// counts from zero. Seconds stay zero, and mktime is never called.
std::tm At(int year, int month, int day, int hour, int minute)
{
    std::tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// Local time is UTC while a test runs, so that seconds since 1970 give known dates.
class UtcZone {
public:
    // Remembers any earlier TZ so the destructor can put it back. tzset makes the C library reread
    // the variable.
    UtcZone()
    {
        const char* tz = std::getenv("TZ");
        had_ = tz != nullptr;
        if (had_)
            saved_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Restores the earlier TZ, or removes it if there was none, then rereads the zone.
    ~UtcZone()
    {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset TZ apart from one that was set to an empty value.
    bool had_ = false;
    std::string saved_;
};

} // namespace

TEST(FormatDate, EveryTokenOnItsOwn)
{
    const std::tm morning = At(2009, 3, 7, 9, 5);
    const std::tm evening = At(2026, 12, 24, 21, 45);
    // Every token on its own: d and dd for the day, M and MM for the month, yy and yyyy for the
    // year, h and hh for 12-hour time, H and HH for 24-hour time, m and mm for minutes. AM/PM and
    // A/P keep the letter case of the pattern, and quoted text is copied without its quotes.
    struct { const char* pattern; const char* morning; const char* evening; } cases[] = {
        {"dd", "07", "24"},       {"d", "7", "24"},         {"MM", "03", "12"},     {"M", "3", "12"},
        {"yyyy", "2009", "2026"}, {"yy", "09", "26"},       {"hh", "09", "09"},     {"h", "9", "9"},
        {"HH", "09", "21"},       {"H", "9", "21"},         {"mm", "05", "45"},     {"m", "5", "45"},
        {"AM/PM", "AM", "PM"},    {"am/pm", "am", "pm"},    {"Am/pM", "Am", "pM"},  {"xy/zw", "xy/zw", "xy/zw"},
        {"A/P", "A", "P"},        {"a/p", "a", "p"},        {"'d M y'", "d M y", "d M y"},
        {"day d", "7ay 7", "24ay 24"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.morning, FormatDateParts(c.pattern, morning)) << c.pattern;
        EXPECT_EQ(c.evening, FormatDateParts(c.pattern, evening)) << c.pattern;
    }
}

TEST(FormatDate, LongerTokensWinAndTheRestIsCopied)
{
    const std::tm t = At(2026, 12, 4, 13, 5);
    // Matching is longest-first: "ddd" is dd then d ("04" + "4"), "yyy" is yy followed by a
    // literal y, and "MMMM" is MM twice.
    struct { const char* pattern; const char* text; } cases[] = {
        {"dd/MM/yy at hh:mm AM/PM", "04/12/26 at 01:05 PM"},
        {"hh:mm am/pm", "01:05 pm"},
        {"ddd", "044"},
        {"yyy", "26y"},
        {"yyyyy", "2026y"},
        {"MMMM", "1212"},
        {"HH:mm 'HH:mm' H.m", "13:05 HH:mm 13.5"},
        {"'it''s'", "its"},
        {"''", ""},
        {"'unclosed d", "unclosed d"},
        {"Date: d.M.yyyy", "Date: 4.12.2026"},
        {"A/PM", "P12"},
        {"AM/P", "A12/P"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatDateParts(c.pattern, t)) << c.pattern;
}

TEST(FormatDate, BothHalvesOfTheDay)
{
    const char* pattern = "hh:mm AM/PM|h A/P|HH";
    // Hour 0 prints as 0 or 00 under h, not 12. Hour 12 is the first PM hour, and 13 becomes 01
    // PM.
    struct { int hour, minute; const char* text; } cases[] = {
        {0, 0, "00:00 AM|0 A|00"},    {0, 30, "00:30 AM|0 A|00"},  {1, 0, "01:00 AM|1 A|01"},
        {11, 59, "11:59 AM|11 A|11"}, {12, 0, "12:00 PM|12 P|12"}, {12, 59, "12:59 PM|12 P|12"},
        {13, 0, "01:00 PM|1 P|13"},   {23, 59, "11:59 PM|11 P|23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatDateParts(pattern, At(2026, 1, 1, c.hour, c.minute))) << c.hour << ":" << c.minute;
}

TEST(FormatDate, NoPatternMeansDayMonthYear)
{
    const std::tm t = At(2026, 12, 4, 13, 5);
    // A null pattern and an empty one both fall back to dd/MM/yy.
    EXPECT_EQ("04/12/26", FormatDateParts(nullptr, t));
    EXPECT_EQ("04/12/26", FormatDateParts("", t));
}

TEST(FormatDate, SecondsSince1970InLocalTime)
{
    UtcZone utc;
    // FormatDate converts seconds since 1970 to local time, which UtcZone pins to UTC. For
    // example, 86400 is exactly one day after the epoch: 2 January 1970.
    struct { int64_t time; const char* pattern; const char* text; } cases[] = {
        {1796389500, "dd/MM/yy at hh:mm AM/PM", "04/12/26 at 01:05 PM"},
        {1796342400, "dd/MM/yyyy HH:mm hh AM/PM", "04/12/2026 00:00 00 AM"},
        // beyond 2038: the time is not cut to 32 bits
        {2209032000, "dd/MM/yyyy at hh:mm AM/PM", "01/01/2040 at 12:00 PM"},
        {86400, "", "02/01/70"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatDate(c.pattern, c.time)) << c.time;
}

TEST(FormatDate, TimeZeroIsNow)
{
    UtcZone utc;
    const char* pattern = "yyyy-MM-dd HH:mm";
    // Time zero means now. Formatting both bounds tolerates a minute change during the call.
    std::time_t before = std::time(nullptr);
    std::string text = FormatDate(pattern, 0);
    std::time_t after = std::time(nullptr);
    EXPECT_TRUE(text == FormatDate(pattern, before) || text == FormatDate(pattern, after)) << text;
    // "yyyy-MM-dd HH:mm" always yields 16 characters.
    EXPECT_EQ(16u, text.size());
}
