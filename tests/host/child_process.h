// A program of ours run as a child process, as a user runs it: its output and exit code.
#pragma once
#include <windows.h>

#include <string>

struct HostRun {
    DWORD exitCode = 0xFFFFFFFF;
    DWORD processId = 0;  // the id it ran under (ended by now)
    std::string output;   // stdout and stderr together, lines ending in LF; says so first when the program hung
};

// Runs exe with arguments, its output going to outputFile (a pipe held open by Wine's service
// processes would cost seconds). The child inherits this process's environment. A program
// that does not end within 100 s is ended with everything it started. With an input, the
// program reads it as what the user types (from a file beside outputFile); without one, it
// reads this process's input.
HostRun RunProgram(const std::string& exe, const std::string& arguments, const std::string& outputFile,
                   const std::string& input = std::string());
