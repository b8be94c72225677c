/*
 * Stands in for the communication library: the two exchange functions put into the driver's
 * function table log each request into the global script and answer with its scripted reply and
 * result. ConnectedDriver's constructor resets the script, installs these functions and a test
 * clock, and sets up a connected device object as pInstrument. Its destructor takes all of that
 * down again. Tests set script fields first and read back the logged commands, request bytes and
 * counts afterwards.
 */
#include "scripted_library.h"

#include "core/records/sample_record.h"
#include "core/text_copy.h"
#include "exchange/device_link.h"
#include "instrument/comm_library.h"
#include "instrument/instrument_state.h"
#include "module/module_records.h"

#include <atomic>
#include <cstring>

ScriptedLibrary script;

namespace {
// Shared by TestClock and SetNow; being atomic, any thread's read sees a whole value.
std::atomic<int64_t> testNow{1700000000};
int64_t TestClock() { return testNow; }

int __stdcall ScriptedSendReceive(const char*, const char* command, int length, char* reply,
                                  int replySize, int* replyLength)
{
    script.commands.emplace_back(command, length);
    int n = static_cast<int>(script.xmlReply.size());
    // A reply longer than the caller's buffer is cut to fit: 300 bytes into a 256-byte buffer
    // delivers 256 and sets replyLength to 256.
    if (n > replySize)
        n = replySize;
    std::memcpy(reply, script.xmlReply.data(), n);
    *replyLength = n;
    return script.sendReceiveResult;
}

int __stdcall ScriptedSendReceiveBin(const char*, const void* request, int length, void* reply,
                                     int replySize, int* replyLength, int code, int, int)
{
    ++script.measurements;
    script.lastRequest.assign(static_cast<const unsigned char*>(request),
                              static_cast<const unsigned char*>(request) + length);
    script.lastCommandCode = code;
    int n = static_cast<int>(script.binReply.size());
    if (n > replySize)
        n = replySize;
    std::memcpy(reply, script.binReply.data(), n);
    *replyLength = n;
    return script.sendReceiveBinResult;
}

void PutFloat(std::vector<unsigned char>& r, size_t offset, float v)
{
    std::memcpy(&r[offset], &v, sizeof v);
}
} // namespace

std::vector<unsigned char> SampleRecordWithTwoSets()
{
    std::vector<unsigned char> r(kSampleRecordSize, 0);
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < kSamplePoints; ++i)
            PutFloat(r, 1520 + 136 * s + 4 * i, 10.0f + 40.0f * s + i);
        // The four single values of a set are repeated 3564 bytes further on for the next set.
        PutFloat(r, 11124 + 3564 * s, 90.0f + s);
        PutFloat(r, 11128 + 3564 * s, 1.0f + s);
        PutFloat(r, 11132 + 3564 * s, 2.0f + s);
        PutFloat(r, 11300 + 3564 * s, 50.0f + s);
    }
    return r;
}

std::vector<unsigned char> ErrorReply(int code)
{
    std::vector<unsigned char> r(8, 0);
    // The code fills the first sizeof(int) bytes and the rest stays zero.
    std::memcpy(r.data(), &code, sizeof code);
    return r;
}

const char* WhiteCalibrationOkReply()
{
    return "<?xml version=\"1.0\"?><Reply><String Name=\"Result\" Value=\"OK\" /></Reply>";
}

int64_t ConnectedDriver::SetNowValue()
{
    return 1700000000;
}

void ConnectedDriver::SetNow(int64_t seconds)
{
    testNow = seconds;
}

ConnectedDriver::ConnectedDriver(const char* port, const char* catalog)
{
    // Reset first so nothing a previous test scripted or logged carries over.
    script = ScriptedLibrary();
    script.binReply = SampleRecordWithTwoSets();
    Comm = CommLibrary();
    Comm.SendReceive = ScriptedSendReceive;
    Comm.SendReceiveBin = ScriptedSendReceiveBin;
    SetClockForTesting(TestClock);
    SetNow(SetNowValue());
    hTargetWindow = nullptr;
    calibrationValidity.Clear();
    CopyText(szPortName, port);
    bAttached = 1;
    bDetached = 0;
    bEmulator = 0;

    device_ = new Corvane(Corvane::DefaultsOnly{});
    CopyText(device_->szCatalogNumber, catalog);
    CopyText(device_->szSettingsFile, (settingsFolder_ / "Corvane32_TEST.CAL").c_str());
    CopyText(device_->szSettingsSection, "CONFIG");
    device_->pDevice = new DeviceLink(Comm, szPortName);
    device_->bDeviceConnected = true;
    device_->bEventThreadRunning = true;
    device_->nConnected = 1;
    // A port name containing "TCP" gives connection type 1; any other name gives 2.
    device_->nConnectionType = std::strstr(port, "TCP") ? 1 : 2;
    pInstrument = device_;
}

ConnectedDriver::~ConnectedDriver()
{
    // Cleared before the delete so the global never points at a freed object.
    pInstrument = nullptr;
    device_->nConnectionType = 0;   // the test's link needs no closing by the library
    delete device_;
    Comm = CommLibrary();
    SetClockForTesting(nullptr);
    bAttached = 0;
    szPortName[0] = '\0';
    hTargetWindow = nullptr;
}
