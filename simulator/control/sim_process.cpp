/*
 * Starts a simulator child process and waits until it is ready. Start builds a command line that
 * names a unique event and, for a free port, a temporary port file. It launches the process, and
 * WaitUntilReady waits for either the event or the process's exit. Stop asks the simulator to quit
 * over the control channel before terminating it, Kill terminates it at once, and Release only
 * drops the handle. Stop, Kill and Release end in CloseHandles, which clears the handle and id so
 * the same object can Start again.
 */
#include "sim_process.h"

#include <atomic>
#include <cstdlib>

#include "sim_control.h"

namespace simctl {

std::string ProgramFolder()
{
    char path[MAX_PATH] = {0};
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A full buffer means the path may be truncated. That case yields an empty string, and "." is
    // returned.
    std::string s(path, n < MAX_PATH ? n : 0);
    size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : s.substr(0, slash);
}

// The process id, a per-process counter and the tick count keep names apart across processes and
// repeated starts. The same name is used for the ready event and for the port file.
static std::string UniqueName()
{
    static std::atomic<unsigned> counter{0};
    return "corvane-sim-ready-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter) + "-" +
           std::to_string(GetTickCount());
}

// Where a simulator started on a free port writes the port it got.
static std::string PortFilePath(const std::string& name)
{
    char folder[MAX_PATH] = {0};
    DWORD n = GetTempPathA(MAX_PATH, folder);
    // If the temp path does not fit, the folder part is empty and the file name is relative.
    return std::string(folder, n < MAX_PATH ? n : 0) + name + ".port";
}

static uint16_t ReadPort(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    char text[16] = {0};
    DWORD read = 0;
    // Reads at most 15 bytes, so the zeroed buffer stays terminated. A missing file, non-numeric
    // text or an out-of-range value gives 0, which WaitUntilReady treats as no port.
    ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    unsigned long port = std::strtoul(text, nullptr, 10);
    return port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : 0;
}

bool SimulatorProcess::Start(const std::string& exe, uint16_t port, const std::string& arguments,
                             unsigned readyTimeoutMs, bool endWithParent)
{
    // Stops and closes any simulator this object already started before starting a new one.
    Stop();
    error_.clear();
    // A bare file name is resolved against the program's folder. Anything containing a slash or
    // backslash is used as given.
    std::string path = exe.find_first_of("\\/") == std::string::npos ? ProgramFolder() + "\\" + exe : exe;
    std::string name = UniqueName();
    std::string eventName = "Local\\" + name;
    // A manual-reset event that starts unsignalled. The child sets it once it listens.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    if (ready == nullptr) {
        error_ = "cannot create the ready event";
        return false;
    }
    // A port file exists only for kFreePort. An empty name tells WaitUntilReady and the cleanup
    // below that there is none.
    std::string portFile = port == kFreePort ? PortFilePath(name) : std::string();
    // For port 11111 this gives "\"PATH\" --port 11111 --ready-event Local\\NAME", followed by the
    // optional parent id and the extra arguments.
    std::string commandLine = "\"" + path + "\"" +
                              (port == kFreePort ? " --free-port \"" + portFile + "\"" : " --port " + std::to_string(port)) +
                              " --ready-event " + eventName;
    if (endWithParent)
        commandLine += " --parent-pid " + std::to_string(GetCurrentProcessId());
    if (!arguments.empty())
        commandLine += " " + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Wine's process creation now and then fails under a heavy load before the new process
    // exists (ERROR_INTERNAL_ERROR): such a start is made once more.
    DWORD error = ERROR_INTERNAL_ERROR;
    // error starts as ERROR_INTERNAL_ERROR, so the first attempt always runs. A second attempt is
    // made only when the first failed with that same code.
    for (int attempt = 0; attempt < 2 && error == ERROR_INTERNAL_ERROR; ++attempt)
        error = CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)
                    ? ERROR_SUCCESS
                    : GetLastError();
    if (error != ERROR_SUCCESS) {
        error_ = "cannot start " + path + " (error " + std::to_string(error) + ")";
        CloseHandle(ready);
        return false;
    }
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    processId_ = pi.dwProcessId;
    // This is the requested port. For kFreePort it is 0 until WaitUntilReady replaces it with the
    // value from the port file.
    port_ = port;
    bool started = WaitUntilReady(ready, readyTimeoutMs, portFile);
    CloseHandle(ready);
    // The port file is deleted whether or not the start succeeded.
    if (!portFile.empty())
        DeleteFileA(portFile.c_str());
    // A child that did not become ready is terminated, so a failed Start leaves no process behind.
    if (!started)
        Kill();
    return started;
}

bool SimulatorProcess::WaitUntilReady(HANDLE ready, unsigned timeoutMs, const std::string& portFile)
{
    HANDLE waits[2] = {ready, process_};
    // Waiting on the process as well lets a child that exits during start-up end the wait before
    // the timeout.
    DWORD which = WaitForMultipleObjects(2, waits, FALSE, timeoutMs);
    if (which == WAIT_OBJECT_0 && !portFile.empty())
        port_ = ReadPort(portFile);
    // For a fixed port, port_ is already nonzero. For a free port it is 0 when the file could not
    // be read.
    if (which == WAIT_OBJECT_0 && port_ != 0)
        return true;
    if (which == WAIT_OBJECT_0) {
        error_ = "simulator did not say which port it got";
        return false;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process_, &exitCode);
    // WAIT_OBJECT_0 + 1 means the process ended. A timeout or a failed wait is reported as not
    // ready in time.
    error_ = which == WAIT_OBJECT_0 + 1 ? "simulator ended during start-up with code " + std::to_string(exitCode)
                                        : "simulator not ready in time";
    return false;
}

bool SimulatorProcess::Running() const
{
    // A zero-time wait times out only while the process is still running.
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

void SimulatorProcess::Stop(unsigned timeoutMs)
{
    if (process_ == nullptr)
        return;
    if (Running())
        SimControl(port_, timeoutMs).Send("quit");
    // If the process has not ended within the timeout it is terminated with exit code 1. The
    // second wait gives the termination time to complete.
    if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(process_, 1);
    WaitForSingleObject(process_, timeoutMs);
    CloseHandles();
}

void SimulatorProcess::Kill()
{
    if (process_ == nullptr)
        return;
    // No quit request is sent, and exit code 9 distinguishes this from a terminated Stop.
    TerminateProcess(process_, 9);
    WaitForSingleObject(process_, 10000);
    CloseHandles();
}

void SimulatorProcess::Release()
{
    // The handle is closed but the process keeps running. Because process_ becomes null, the
    // destructor's Stop no longer reaches it.
    CloseHandles();
}

void SimulatorProcess::CloseHandles()
{
    if (process_ != nullptr)
        CloseHandle(process_);
    process_ = nullptr;
    processId_ = 0;
}

}  // namespace simctl
