/*
 * Parses the certificate file byte by byte. Feed collects characters into line_ up to the line's
 * limit, and each line feed hands the line to EndLine. EndLine keeps the first line as the header
 * and passes the next four to TakeDataLine, and Finish ends a last line that has no line feed.
 * Each column's text goes through WhiteColumnValue for its value and WhiteColumnHoldsNumber for
 * the count that HoldsAllValues checks.
 */
#include "core/white/absolute_white_file.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

void AbsoluteWhiteReader::Feed(const char* bytes, std::size_t size)
{
    if (!bytes)
        return;
    // The loop stops once the fifth line has ended, so later bytes are never looked at.
    for (std::size_t i = 0; i < size && !Complete(); ++i) {
        char c = bytes[i];
        if (c == '\n') {
            EndLine();
            continue;
        }
        // Marks the line as begun even when its byte is dropped past the limit, so Finish still
        // ends a cut last line.
        lineStarted_ = true;
        if (line_.size() < LineLimit())
            line_.push_back(c);
    }
}

void AbsoluteWhiteReader::Finish()
{
    if (lineStarted_ && !Complete())
        EndLine();
}

void AbsoluteWhiteReader::EndLine()
{
    // Strips every trailing CR, so CR LF endings give the same text as LF.
    while (!line_.empty() && line_.back() == '\r')
        line_.pop_back();
    if (lineNumber_ == 0) {
        hasHeader_ = true;
        header_ = line_;
    } else {
        TakeDataLine(line_);
    }
    ++lineNumber_;
    line_.clear();
    lineStarted_ = false;
}

// Each column is read on its own: a value that fills its seven characters ends there,
// even when the next column's digits follow without a blank.
void AbsoluteWhiteReader::TakeDataLine(const std::string& line)
{
    int first = (lineNumber_ - 1) * kWhiteColumns;
    for (int column = 0; column < kWhiteColumns; ++column) {
        std::size_t start = static_cast<std::size_t>(column) * kWhiteColumnWidth;
        // A short line gives shorter or empty column text; a 20-character line leaves columns 3..9
        // empty, read as 0.0 and not counted.
        std::string text = start < line.size() ? line.substr(start, kWhiteColumnWidth) : std::string();
        values_[first + column] = WhiteColumnValue(text);
        if (WhiteColumnHoldsNumber(text))
            ++numbers_;
    }
    ++dataLines_;
}

bool WhiteColumnHoldsNumber(const std::string& column)
{
    const char* start = column.c_str();
    char* end = nullptr;
    double value = std::strtod(start, &end);
    // end != start rejects text without a number, and the range check keeps values that would
    // overflow a float out of the count.
    return end != start && std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

float WhiteColumnValue(const std::string& column)
{
    double value = std::atof(column.c_str());
    // Values past the float range become infinities instead of being narrowed from the double.
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return static_cast<float>(value);
}
