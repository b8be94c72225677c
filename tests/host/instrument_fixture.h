// A host test against the simulated instrument: the simulator process, the driver loaded
// with the communication library reachable, the operator robot, and the path service
// pointing at a scratch folder for the settings files.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver_host.h"
#include "sim_control.h"
#include "sim_process.h"
#include "support/operator_robot.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"

// Full path of a program of the build's bin folder.
std::string BinProgram(const char* name);

class InstrumentTest : public ::testing::Test {
protected:
    InstrumentTest();
    ~InstrumentTest() override;

    // Starts the emulator (the driver then connects by TCP) with extra options, on a port of
    // this test's own.
    void StartEmulator(const std::string& options = "--tile white");
    // Starts the USB device simulator and lets the library reach it as "USB0".
    void StartUsbDevice(const std::string& options = "--tile white");
    simctl::SimControl& Control() { return *control_; }

    // Loads the driver without opening it, for what a host calls before spInitialize.
    void Load();
    // Loads the driver (unless Load did) and calls spInitialize; the driver stays open until
    // the test ends.
    int32_t Open();
    void Close();
    // The settings folder the path service names for the driver.
    std::string CalibrationFolder() const { return settings_.Path() + "\\Calibration Files"; }
    std::string ReadFileText(const std::string& path) const;

    ScopedEnvironment env_;
    ScratchFolder settings_{"host-settings"};
    OperatorRobot robot_;
    simctl::SimulatorProcess simulator_;
    std::unique_ptr<simctl::SimControl> control_;
    std::unique_ptr<DriverHost> host_;
    InitBuffers init_;

private:
    uint16_t emulatorPort_ = simctl::kFreePort;
    uint16_t usbDevicePort_ = simctl::kFreePort;
    bool emulatorStarted_ = false;
};
