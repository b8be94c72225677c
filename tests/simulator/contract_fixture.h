#pragma once
// Shared set-up of the contract tests: one simulator process (emulator on TCP or the USB
// device) and KVXCommunication.dll initialised against it, with the attach event taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "kvx_api.h"
#include "sim_control.h"
#include "sim_process.h"

struct Target {
    const char* name;
    const char* exe;
    uint16_t port;
    const char* portName;
    bool tcp;
};

struct ReceivedEvent {
    int result = -1;
    int kind = -1;
    std::string port;
    unsigned code = 0;
    std::vector<unsigned char> data;
};

constexpr unsigned kEndMeasure = 0x8000019C;
constexpr unsigned kMeasurementFailed = 0x800001A5;
// Generous bound for events the simulator is certain to cause; only reached on failure.
constexpr unsigned kEventTimeoutMs = 15000;

// Runs _waitForEventDataEx@32 on its own thread; after timeoutMs without a return it
// cancels the wait, so a failing test ends instead of hanging. False on that time-out.
bool WaitForEvent(const KvxApi& api, int kinds, ReceivedEvent& out, unsigned timeoutMs = kEventTimeoutMs,
                  int dataSize = 32768);

std::string IdentityCommand();
std::string WhiteCalibrationCommand();
std::vector<unsigned char> MeasurementRequest();
// The value the driver's scan finds after Name="X": up to '"', '/' or '>'.
std::string ScanValue(const std::string& xml, const std::string& name);

class LibraryTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    KvxApi api;
};

class ContractTest : public LibraryTest, public testing::WithParamInterface<Target> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the simulator, initialises the library and takes the attach event.
    void StartAndAttach(const std::string& simulatorOptions = std::string());
    int Exchange(const std::string& command, std::string& reply);
    int Measure(std::vector<unsigned char>& reply, int& length);
    bool Control(const std::string& command) { return simctl::SimControl(GetParam().port).Ok(command); }
    const char* Port() const { return GetParam().portName; }
    void ExpectAttach();
    void ExpectDetach();

    simctl::SimulatorProcess simulator;
    bool initialised = false;
};

inline void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

std::vector<Target> AllTargets();
std::string TargetName(const testing::TestParamInfo<Target>& info);
