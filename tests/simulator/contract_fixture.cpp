/*
 * Helpers for contract tests that drive the communication library against a simulator process.
 * WaitForEvent runs the library's blocking event wait on its own thread and cancels it when the
 * timeout passes. A few builders make the requests, and ScanValue reads a named value out of an
 * XML reply. LibraryTest binds the library and clears the environment it reads. ContractTest,
 * parameterized by Target, either enables TCP connections or points the USB endpoint at the
 * simulator's local port. StartAndAttach has to succeed before Exchange or Measure, and TearDown
 * shuts the library down before stopping the simulator.
 */
#include "contract_fixture.h"

#include <cstring>
#include <thread>

bool WaitForEvent(const KvxApi& api, int kinds, ReceivedEvent& out, unsigned timeoutMs, int dataSize)
{
    // At least one byte is allocated, so data() is a valid pointer even when dataSize is 0.
    std::vector<unsigned char> data(dataSize > 0 ? static_cast<size_t>(dataSize) : 1);
    int kind = -1;
    char port[25] = {0};
    unsigned code = 0;
    int length = 0;
    int result = -1;
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread waiter([&] {
        result = api.waitForEventDataEx(kinds, &kind, port, sizeof port, &code, data.data(), dataSize, &length);
        SetEvent(done);
    });
    bool inTime = WaitForSingleObject(done, timeoutMs) == WAIT_OBJECT_0;
    if (!inTime)
        api.cancelWaitForEvent();
    waiter.join();
    CloseHandle(done);
    out.result = result;
    out.kind = kind;
    out.port = port;
    out.code = code;
    // A length outside 1..dataSize gives empty data.
    out.data.assign(data.begin(), data.begin() + (length > 0 && length <= dataSize ? length : 0));
    return inTime;
}

std::string IdentityCommand()
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?> ") + std::string(11, '\t') +
           "   <Command Id=\"4\" Name=\"GetInstrumentInfo\" />";
}

std::string WhiteCalibrationCommand()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Command Id=\"29\" Name=\"PerformWhiteCalibration\"/>";
}

std::vector<unsigned char> MeasurementRequest()
{
    // A zeroed 45056-byte request with "Standard" at offset 2 and three 32-bit integers at offset
    // 1120.
    std::vector<unsigned char> r(45056, 0);
    std::memcpy(r.data() + 2, "Standard", 8);
    const int32_t modes[3] = {4, 255, 255};
    std::memcpy(r.data() + 1120, modes, sizeof modes);
    return r;
}

std::string ScanValue(const std::string& xml, const std::string& name)
{
    size_t at = xml.find("Name=\"" + name + "\"");
    if (at == std::string::npos)
        return "<missing>";
    at = xml.find("Value=\"", at);
    if (at == std::string::npos)
        return "<missing>";
    // 7 is the length of `Value="`. The value ends at the first of `"`, `/` or `>`, so
    // `Name="Serial" Value="S42"/>` gives "S42"; a missing name or value gives "<missing>".
    at += 7;
    return xml.substr(at, xml.find_first_of("\"/>", at) - at);
}

void LibraryTest::SetUp()
{
    std::string missing;
    ASSERT_TRUE(api.Load(&missing)) << "cannot bind " << missing;
    // Each test starts with a 1500 ms reply timeout and without the endpoint or credential
    // variables an earlier test may have set.
    SetEnvironmentVariableA("KVX_REPLY_TIMEOUT_MS", "1500");
    SetEnvironmentVariableA("KVX_USB_ENDPOINT", nullptr);
    SetEnvironmentVariableA("KVX_APPLICATION", nullptr);
    SetEnvironmentVariableA("KVX_PASSWORD", nullptr);
}

void LibraryTest::TearDown()
{
    // deInit is only called when the library was bound.
    if (api.deInit != nullptr)
        api.deInit();
    api.Unload();
}

void ContractTest::SetUp()
{
    LibraryTest::SetUp();
    if (!GetParam().tcp)
        SetEnvironmentVariableA("KVX_USB_ENDPOINT", ("127.0.0.1:" + std::to_string(GetParam().port)).c_str());
}

void ContractTest::TearDown()
{
    LibraryTest::TearDown();
    simulator.Stop();
}

void ContractTest::ExpectAttach()
{
    ReceivedEvent e;
    // Event kind 1 is waited for as the attach and kind 2 as the detach.
    ASSERT_TRUE(WaitForEvent(api, 1, e)) << "no attach event";
    EXPECT_EQ(e.result, 0);
    ASSERT_EQ(e.kind, 1);
    EXPECT_EQ(e.port, Port());
}

void ContractTest::ExpectDetach()
{
    ReceivedEvent e;
    ASSERT_TRUE(WaitForEvent(api, 2, e)) << "no detach event";
    ASSERT_EQ(e.kind, 2);
    EXPECT_EQ(e.port, Port());
}

void ContractTest::StartAndAttach(const std::string& simulatorOptions)
{
    ASSERT_TRUE(simulator.Start(GetParam().exe, GetParam().port, simulatorOptions)) << simulator.Error();
    if (GetParam().tcp)
        api.enableTCPIPConnections();
    ASSERT_EQ(api.init(kApplication, kPassword), 0);
    // Set only after init has returned 0.
    initialised = true;
    ASSERT_NO_FATAL_FAILURE(ExpectAttach());
    ASSERT_EQ(api.initConnection(Port()), 0);
}

int ContractTest::Exchange(const std::string& command, std::string& reply)
{
    std::vector<char> buffer(5120, 'x');
    int length = -1;
    int result = api.SendReceive(Port(), command.c_str(), static_cast<int>(command.size()), buffer.data(),
                                 static_cast<int>(buffer.size()), &length);
    // The reply stays empty unless the reported length is between 1 and 5119.
    reply.assign(buffer.data(), length > 0 && length < 5120 ? static_cast<size_t>(length) : 0);
    return result;
}

int ContractTest::Measure(std::vector<unsigned char>& reply, int& length)
{
    std::vector<unsigned char> request = MeasurementRequest();
    reply.assign(32768, 0);
    length = -1;
    return api.SendReceiveBin(Port(), request.data(), static_cast<int>(request.size()), reply.data(),
                              static_cast<int>(reply.size()), &length, 149, 1, 11);
}

std::vector<Target> AllTargets()
{
    return {{"Emulator", simctl::kEmulatorExe, simctl::kEmulatorPort, "TCPIP0", true},
            {"UsbDevice", simctl::kUsbDeviceExe, simctl::kUsbDevicePort, "USB0", false}};
}

std::string TargetName(const testing::TestParamInfo<Target>& info)
{
    // The target's name becomes the suffix of each test's name.
    return info.param.name;
}
