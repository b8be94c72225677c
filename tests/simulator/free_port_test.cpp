// Simulators started on free ports, as every host test starts its own: side by side, each on
// the port the system gave it, each its own instrument.
#include <gtest/gtest.h>

#include <set>

#include "sim_control.h"
#include "sim_process.h"

namespace {

struct Started {
    const char* exe;
    const char* serial;
};

const Started kSideBySide[] = {
    {simctl::kEmulatorExe, "FREE-1"},
    {simctl::kEmulatorExe, "FREE-2"},
    {simctl::kUsbDeviceExe, "FREE-3"},
};

}  // namespace

TEST(FreePort, SimulatorsSideBySideEachAnswerOnTheirOwnPort)
{
    simctl::SimulatorProcess simulators[3];
    std::set<uint16_t> ports;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(simulators[i].Start(kSideBySide[i].exe, simctl::kFreePort,
                                        std::string("--serial ") + kSideBySide[i].serial))
            << kSideBySide[i].serial << ": " << simulators[i].Error();
        EXPECT_NE(simctl::kFreePort, simulators[i].Port()) << kSideBySide[i].serial;
        ports.insert(simulators[i].Port());
    }
    EXPECT_EQ(3u, ports.size()) << "two simulators were given one port";
    for (int i = 0; i < 3; ++i) {
        std::string status = simctl::SimControl(simulators[i].Port()).Send("status");
        EXPECT_NE(std::string::npos, status.find(std::string("serial=") + kSideBySide[i].serial)) << status;
    }
    // Stop asks each simulator on its own port to quit.
    for (simctl::SimulatorProcess& simulator : simulators) {
        simulator.Stop();
        EXPECT_FALSE(simulator.Running());
    }
}
