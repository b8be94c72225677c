// The simulated instrument as the host sees it: one already running is used as it is; when
// none runs, corvane_Simulation.exe is started from the host's folder (unless the user said
// --no-start) and stopped again when the session ends.
#pragma once
#include <memory>
#include <string>

#include "sim_control.h"
#include "sim_process.h"

class EmulatorSession {
public:
    EmulatorSession() = default;
    ~EmulatorSession() { process_.Stop(); }
    EmulatorSession(const EmulatorSession&) = delete;
    EmulatorSession& operator=(const EmulatorSession&) = delete;

    // true when an emulator answers afterwards; error says why not and what to do.
    bool Ensure(bool mayStart, std::string* error);
    bool StartedHere() const { return process_.Running(); }
    // Sends a control command; false (with the reply in error) unless it answered "OK".
    bool Command(const std::string& command, std::string* error = nullptr) const;

private:
    simctl::SimulatorProcess process_;
    simctl::SimControl control_{simctl::ConfiguredEmulatorPort(), 3000};
};

bool EmulatorRunning();
