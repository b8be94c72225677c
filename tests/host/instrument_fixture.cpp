#include "instrument_fixture.h"

#include <fstream>
#include <sstream>

std::string BinProgram(const char* name)
{
    std::string path = std::string(CORVANE_BIN_DIR) + "\\" + name;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

InstrumentTest::InstrumentTest()
{
    // Every setting of the library comes from its defaults unless a test says otherwise.
    for (const char* name : {"KVX_USB_ENDPOINT", "KVX_PASSWORD", "KVX_APPLICATION", "CVNLogging"})
        env_.Unset(name);
    env_.Set("CorvanePathService_QLIDriver", settings_.Path());
}

InstrumentTest::~InstrumentTest()
{
    Close();
    simulator_.Stop();
}

void InstrumentTest::StartEmulator(const std::string& options)
{
    ASSERT_TRUE(simulator_.Start(BinProgram(simctl::kEmulatorExe), simctl::kEmulatorPort, options))
        << simulator_.Error();
    control_ = std::make_unique<simctl::SimControl>(simctl::kEmulatorPort);
}

void InstrumentTest::StartUsbDevice(const std::string& options)
{
    ASSERT_TRUE(simulator_.Start(BinProgram(simctl::kUsbDeviceExe), simctl::kUsbDevicePort, options))
        << simulator_.Error();
    control_ = std::make_unique<simctl::SimControl>(simctl::kUsbDevicePort);
    env_.Set("KVX_USB_ENDPOINT", "127.0.0.1:" + std::to_string(simctl::kUsbDevicePort));
}

int32_t InstrumentTest::Open()
{
    host_ = std::make_unique<DriverHost>(true);
    return CallInitialize(*host_, init_);
}

void InstrumentTest::Close()
{
    if (host_) {
        host_->spClose();
        host_.reset();
    }
}

std::string InstrumentTest::ReadFileText(const std::string& path) const
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
