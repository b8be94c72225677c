// Layout of one diagnostic log line, free of any platform call.
#pragma once
#include <string>

// "Www Mmm dd hh:mm:ss.mmm yyyy:  message" from an asctime text (with or without its
// final newline) and the millisecond part of the same instant.
std::string FormatLogLine(const char* asctimeText, unsigned milliseconds, const char* message);

// "Tag - text", the message of a tagged driver-side line.
std::string ComposeTagged(const char* tag, const char* text);

// Log level from the text of "CVNLogging": leading blanks, an optional sign and the
// leading digits; no digits gives 0. Values beyond int range saturate.
int ParseLogLevel(const char* text);
