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

namespace {

// ctest runs this test beside other tests' emulators (CORVANE_SHARED_LOCKS, set by
// corvane_discover_tests). A driver opened then finds an emulator process whatever this
// test started, so a test that opens the driver without an emulator of its own running
// must hold corvane_instrument alone (ALONE in tests/host/CMakeLists.txt).
bool BesideOtherTestsEmulators()
{
    char shared[256] = {0};
    DWORD n = GetEnvironmentVariableA("CORVANE_SHARED_LOCKS", shared, sizeof shared);
    return n > 0 && n < sizeof shared && std::string(shared).find("corvane_instrument") != std::string::npos;
}

const char kNotAlone[] =
    "this test opens the driver without an emulator of its own while other tests' emulators may run: "
    "list it under ALONE in tests/host/CMakeLists.txt";

}  // namespace

InstrumentTest::InstrumentTest()
{
    // Every setting of the library comes from its defaults unless a test says otherwise.
    for (const char* name : {"KVX_EMULATOR_PORT", "KVX_USB_ENDPOINT", "KVX_PASSWORD", "KVX_APPLICATION", "CVNLogging"})
        env_.Unset(name);
    env_.Set("CorvanePathService_QLIDriver", settings_.Path());
}

InstrumentTest::~InstrumentTest()
{
    Close();
    simulator_.Stop();
}

// Each test's simulator listens on a free port of its own, so that tests run side by side;
// the library (in this process and in every corvane-host.exe the test starts) is told the port
// by the environment. A simulator started again keeps the port the library already knows.
void InstrumentTest::StartEmulator(const std::string& options)
{
    ASSERT_TRUE(simulator_.Start(BinProgram(simctl::kEmulatorExe), emulatorPort_, options)) << simulator_.Error();
    emulatorPort_ = simulator_.Port();
    emulatorStarted_ = true;
    control_ = std::make_unique<simctl::SimControl>(emulatorPort_);
    env_.Set("KVX_EMULATOR_PORT", std::to_string(emulatorPort_));
}

void InstrumentTest::StartUsbDevice(const std::string& options)
{
    ASSERT_FALSE(BesideOtherTestsEmulators()) << kNotAlone;
    emulatorStarted_ = false;
    ASSERT_TRUE(simulator_.Start(BinProgram(simctl::kUsbDeviceExe), usbDevicePort_, options)) << simulator_.Error();
    usbDevicePort_ = simulator_.Port();
    control_ = std::make_unique<simctl::SimControl>(usbDevicePort_);
    env_.Set("KVX_USB_ENDPOINT", "127.0.0.1:" + std::to_string(usbDevicePort_));
}

int32_t InstrumentTest::Open()
{
    if (BesideOtherTestsEmulators() && !(emulatorStarted_ && simulator_.Running()))
        ADD_FAILURE() << kNotAlone;
    Load();
    return CallInitialize(*host_, init_);
}

void InstrumentTest::Load()
{
    if (!host_)
        host_ = std::make_unique<DriverHost>(true);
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
