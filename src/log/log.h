// Diagnostic log: an optional append-only text file "%TEMP%\Corvane32.txt".
// Logging is on while "CVNLogging" holds a positive number. A log call never fails
// towards its caller and never changes the outcome of the operation that logs.
#pragma once
#include <atomic>

// Export-side writer: reads "CVNLogging" afresh at every call.
void WriteLog(const char* message);

// Driver-side writer: logs when `level` is positive (the driver passes nLogLevel).
void WriteLogAtLevel(int level, const char* message);

// Log level of the driver side, set by the driver object's constructor.
extern std::atomic<int> nLogLevel;

// Current value of "CVNLogging" as a level (0 when missing or not numeric).
int ReadLogLevelFromEnvironment();
