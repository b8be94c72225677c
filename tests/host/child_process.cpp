#include "child_process.h"

#include <fstream>
#include <sstream>

namespace {

constexpr DWORD kChildTimeLimitMs = 100000;

// A job that ends everything in it when its last handle closes: the program and whatever it
// starts (an emulator) never outlive the test, even when ctest has to end the test process.
HANDLE JobEndingWithItsHandle()
{
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job)
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

} // namespace

HostRun RunProgram(const std::string& exe, const std::string& arguments, const std::string& outputFile)
{
    HostRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return run;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = out;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    std::string line = "\"" + exe + "\" " + arguments;
    HANDLE job = JobEndingWithItsHandle();
    bool hung = false;
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &si, &pi)) {
        if (job)
            AssignProcessToJobObject(job, pi.hProcess);
        ResumeThread(pi.hThread);
        // A program that does not end in time is ended with everything it started, so that it
        // cannot disturb the tests that follow; the first line of the output then says so.
        if (WaitForSingleObject(pi.hProcess, kChildTimeLimitMs) != WAIT_OBJECT_0) {
            hung = true;
            if (!job || !TerminateJobObject(job, 0xDEAD))
                TerminateProcess(pi.hProcess, 0xDEAD);
            WaitForSingleObject(pi.hProcess, 10000);
        }
        GetExitCodeProcess(pi.hProcess, &run.exitCode);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    if (job)
        CloseHandle(job);
    CloseHandle(out);
    std::ifstream in(outputFile, std::ios::binary);
    std::stringstream text;
    if (hung)
        text << "[" << exe << (arguments.empty() ? "" : " " + arguments) << ": did not end within "
             << kChildTimeLimitMs / 1000 << " s and was ended; its output so far:]\n";
    text << in.rdbuf();
    // The C runtime writes text with CRLF; the output is compared line by line.
    for (char c : text.str())
        if (c != '\r')
            run.output += c;
    return run;
}
