// Layout of the diagnostic log line and the reading of the log level.
#include <gtest/gtest.h>
#include "core/log/log_line.h"

TEST(LogLine, ExactLayout)
{
    // The ctime-style text loses its newline, gains ".mmm" between the seconds and the year, then
    // ":  " with two spaces and the message.
    std::string line = FormatLogLine("Wed Jul 13 17:06:44 2022\n", 123, "spMeasure");
    EXPECT_EQ("Wed Jul 13 17:06:44.123 2022:  spMeasure", line);
}

TEST(LogLine, MillisecondsZeroFilled)
{
    // Milliseconds are padded to three digits (7 becomes ".007"), and input without a newline
    // gives the same layout.
    EXPECT_EQ("Mon Jan  2 03:04:05.007 2023:  x", FormatLogLine("Mon Jan  2 03:04:05 2023", 7, "x"));
}

TEST(LogLine, ShortAndEmptyMessagesKeepTheWholePrefix)
{
    EXPECT_EQ("Wed Jul 13 17:06:44.000 2022:  ", FormatLogLine("Wed Jul 13 17:06:44 2022\n", 0, ""));
    EXPECT_EQ("Wed Jul 13 17:06:44.000 2022:  ab", FormatLogLine("Wed Jul 13 17:06:44 2022\n", 0, "ab"));
}

TEST(LogLine, TaggedText)
{
    EXPECT_EQ("Corvane::Corvane - NULL", ComposeTagged("Corvane::Corvane", "NULL"));
}

TEST(LogLevel, Parsing)
{
    // The cases expect leading spaces and an optional sign to be accepted and digits read up to
    // the first other character. Text without digits, empty text or null gives 0, and overflow
    // stops at 2147483647.
    struct { const char* text; int level; } cases[] = {
        {"1", 1}, {"5", 5}, {"12abc", 12}, {"0", 0}, {"-3", -3}, {"abc", 0}, {"", 0},
        {nullptr, 0}, {"  42  ", 42}, {"+7", 7}, {"99999999999999999999", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.level, ParseLogLevel(c.text)) << (c.text ? c.text : "(null)");
}
