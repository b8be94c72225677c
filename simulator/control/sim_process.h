#pragma once
// Starts a simulator executable from the folder of the running program and waits until it
// listens (it sets a named event given on its command line); stops it again. The process is
// told our process id, so it also ends if we crash.
#include <windows.h>

#include <cstdint>
#include <string>

namespace simctl {

constexpr const char* kEmulatorExe = "corvane_Simulation.exe";
constexpr const char* kUsbDeviceExe = "corvane_usbdevice.exe";
// Start()'s port for "any free port": the simulator picks one and Port() then tells it.
constexpr uint16_t kFreePort = 0;

class SimulatorProcess {
public:
    SimulatorProcess() = default;
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;
    ~SimulatorProcess() { Stop(); }

    // exe: a file name in the running program's folder, or a full path.
    // port: the port to listen on, or kFreePort.
    // arguments: extra command-line options (the port is passed with --port or --free-port).
    bool Start(const std::string& exe, uint16_t port, const std::string& arguments = std::string(),
               unsigned readyTimeoutMs = 30000, bool endWithParent = true);
    // Asks the simulator to quit, then waits; terminates it when it does not end in time.
    void Stop(unsigned timeoutMs = 5000);
    // Ends the process at once, as a crash or the task manager would.
    void Kill();
    // Leaves the process running after this object is gone.
    void Release();

    bool Running() const;
    DWORD ProcessId() const { return processId_; }
    uint16_t Port() const { return port_; }
    const std::string& Error() const { return error_; }

private:
    void CloseHandles();
    bool WaitUntilReady(HANDLE ready, unsigned timeoutMs, const std::string& portFile);

    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
    uint16_t port_ = 0;
    std::string error_;
};

std::string ProgramFolder();

}  // namespace simctl
