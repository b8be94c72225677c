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

// A file holding text, opened for reading by a child; INVALID_HANDLE_VALUE when it cannot be made.
HANDLE InputFile(const std::string& path, const std::string& text, SECURITY_ATTRIBUTES* inherit)
{
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file)
            return INVALID_HANDLE_VALUE;
    }
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

} // namespace

HostRun RunProgram(const std::string& exe, const std::string& arguments, const std::string& outputFile,
                   const std::string& input)
{
    HostRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE typed = input.empty() ? nullptr : InputFile(outputFile + ".input", input, &inherit);
    if (typed == INVALID_HANDLE_VALUE)
        return run;
    HANDLE out = CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        if (typed)
            CloseHandle(typed);
        return run;
    }
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = out;
    si.hStdInput = typed ? typed : GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    std::string line = "\"" + exe + "\" " + arguments;
    HANDLE job = JobEndingWithItsHandle();
    bool hung = false;
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &si, &pi)) {
        run.processId = pi.dwProcessId;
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
    if (typed)
        CloseHandle(typed);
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
