#pragma once
// Client of the simulator's control channel: control frames on the simulator's own port.
// Used by the tests, the demo and corvane-simctl.exe. Commands: docs/simulator.md.
#include <cstdint>
#include <string>

namespace simctl {

constexpr uint16_t kEmulatorPort = 11111;
constexpr uint16_t kUsbDevicePort = 11112;

// The emulator's port as KVXCommunication.dll is told it by the environment
// (KVX_EMULATOR_PORT), else kEmulatorPort: a program started by a test that runs its own
// emulator on a port of its own finds that one.
uint16_t ConfiguredEmulatorPort();

class SimControl {
public:
    // Without a port: the emulator the library would reach (ConfiguredEmulatorPort()).
    explicit SimControl(uint16_t port = ConfiguredEmulatorPort(), unsigned timeoutMs = 5000)
        : port_(port), timeoutMs_(timeoutMs) {}

    // The simulator's reply ("OK ..." / "ERR ..."), or "ERR transport: ..." when it
    // cannot be reached or does not answer in time.
    std::string Send(const std::string& command) const;
    bool Ok(const std::string& command) const;

private:
    uint16_t port_;
    unsigned timeoutMs_;
};

}  // namespace simctl
