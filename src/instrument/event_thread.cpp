// The event thread: registers the instrument events, waits for events in the library and
// hands each to HandleEvents.
#include "instrument/corvane.h"

#include "core/instrument/error_text.h"
#include "core/instrument/event_wait_back_off.h"
#include "core/instrument/fixed_waits.h"
#include "core/instrument/geometry.h"
#include "core/instrument/identity_reply.h"
#include "core/instrument/instrument_events.h"
#include "core/records/sample_record.h"
#include "core/text_copy.h"
#include "instrument/comm_library.h"
#include "instrument/comm_surrogate.h"
#include "instrument/instrument_state.h"
#include "log/log.h"
#include "module/module_records.h"

#include <cstdio>
#include <cstring>

DWORD WINAPI CheckEventsThread(LPVOID parameter);

namespace {
constexpr char kThreadTag[] = "CheckEventsThread";
constexpr char kTag[] = "HandleEvents";

// The identity command, sent with its length and without terminator.
constexpr char kGetInstrumentInfo[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?> \t\t\t\t\t\t\t\t\t\t\t   "
    "<Command Id=\"4\" Name=\"GetInstrumentInfo\" />";
static_assert(sizeof kGetInstrumentInfo - 1 == 96, "the identity command is 96 characters");
// The library's result, or the instrument's error code that came back as an eight-byte
// reply with result 0.
int FailureCode(int libraryResult, const char* reply, int replyLength)
{
    if (libraryResult != 0 || !IsInstrumentErrorAnswer(reply, replyLength))
        return libraryResult;
    int code;
    std::memcpy(&code, reply, sizeof code);
    return code;
}

// The thread holds its own reference to the driver module (Corvane::hEventThreadModule) and
// drops it only as it ends (FreeLibraryAndExitThread never returns into the module). A host
// that unloads the driver without spClose then leaves the driver loaded with its open
// session, instead of unmapping the code this thread returns into; a later load of the
// driver finds that same session.
DWORD WINAPI EventThreadMain(LPVOID parameter)
{
    Corvane* device = static_cast<Corvane*>(parameter);
    CheckEventsThread(device);
    // Taken out before the release, so that a closer terminating this thread meanwhile
    // never releases it a second time.
    if (HMODULE driverModule = device->hEventThreadModule.exchange(nullptr))
        FreeLibraryAndExitThread(driverModule, 0);
    return 0;
}
} // namespace

HANDLE StartEventThread(Corvane* device)
{
    HMODULE driverModule = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&EventThreadMain),
                            &driverModule))
        return nullptr;
    device->hEventThreadModule = driverModule;
    HANDLE thread = CreateThread(nullptr, 0, EventThreadMain, device, 0, nullptr);
    if (!thread && device->hEventThreadModule.exchange(nullptr))
        FreeLibrary(driverModule);
    return thread;
}

DWORD WINAPI CheckEventsThread(LPVOID parameter)
{
    Corvane* device = static_cast<Corvane*>(parameter);
    // With the library in its surrogate, this thread's blocking wait has a channel of its
    // own, so that the host's calls (the cancel among them) never queue behind it.
    CommEventChannelScope eventChannel;
    try {
        device->LogTagged(kThreadTag, "Start");
        device->bEventThreadRunning = false;
        for (const InstrumentEventCode& c : RegisteredEventCodes())
            Comm.registerEventMessage(c.code);
        device->LogTagged(kThreadTag, "registerEventMessages");
        device->WaitMs(kEventThreadStartWaitMs);
        device->bEventThreadRunning = true;
        int kind = 0, dataLength = 0;
        unsigned code = 0;
        EventWaitBackOff backOff;
        for (;;) {
            char port[25] = {0};
            int r = Comm.waitForEventDataEx(kAllEventKinds, &kind, port, sizeof port, &code, abEventData,
                                            sizeof abEventData, &dataLength);
            port[sizeof port - 1] = '\0';
            device->HandleEvents(kind, port, code, abEventData, dataLength);
            if (!device->bStopEvents && (device->nConnected != 0 || device->nConnecting == 1)) {
                // A wait that fails at once would otherwise be asked again at once, for ever.
                if (r != 0)
                    Sleep(backOff.Next());
                else
                    backOff.Reset();
                continue;
            }
            if (!device->bStopEvents)
                device->NobodyListensAnyMore();
            device->LogTagged(kThreadTag, "Finish");
            return 0;
        }
    } catch (...) {
        device->LogTagged(kThreadTag, "Exception");
    }
    return 0;
}

void Corvane::HandleEvents(int kind, const char* port, unsigned code, const unsigned char* data,
                           int dataLength)
{
    try {
        if (kind == kEventAttach)
            OnAttach(port);
        else if (kind == kEventDetach)
            OnDetach(port);
        else if (kind == kEventInstrument)
            OnInstrumentEvent(code, data, dataLength);
    } catch (...) {
    }
}

void Corvane::OnAttach(const char* port)
{
    struct Underway {
        Underway() { bAttachUnderway = 1; }
        ~Underway() { bAttachUnderway = 0; }
    } underway;
    char text[512];
    if (std::strcmp(port, "USB0") == 0) {
        std::snprintf(text, sizeof text, "Instrument is connected by USB: %s", port);
        LogTagged(kTag, text);
    } else if (std::strcmp(port, "TCPIP0") == 0) {
        std::snprintf(text, sizeof text, "Instrument is connected by TCP: %s", port);
        LogTagged(kTag, text);
    }
    int r = Comm.initConnection(port);
    if (r != 0) {
        std::snprintf(text, sizeof text, "initConnection failed: %ld", static_cast<long>(r));
        LogTagged(kTag, text);
        return;
    }
    CopyText(szPortName, port);
    std::snprintf(text, sizeof text, "Instrument '%s' is attached.", port);
    LogTagged(kTag, text);

    InstrumentIdentity identity;
    if (!AskIdentity(port, identity)) {
        // No reply is no identity: blanking the fields would make a d/8 instrument a 45/0
        // one and send its settings to the shared file. The identity from an earlier attach
        // stays, but this attach is not confirmed, so connecting or the next status check
        // fails instead.
        bAttached = 0;
        bAttachUnderway = 0;   // before the line, as a detach's state comes before its line
        LogTagged(kTag, "no identity reply; the attach is not confirmed");
        return;
    }
    TakeIdentity(identity);
    // Set last: a reader that sees the flag finds the identity complete.
    bAttached = 1;
    bDeviceConnected = true;
}

// "GetInstrumentInfo", asked again when the exchange fails (a late, broken or refused
// reply); no further attempt once the driver object is closing. Any reply document counts,
// whatever values it names.
bool Corvane::AskIdentity(const char* port, InstrumentIdentity& identity)
{
    for (int attempt = 1; attempt <= kIdentityAttempts && !bStopEvents; ++attempt) {
        std::memset(szGetInstrumentInfoXML, 0, sizeof szGetInstrumentInfoXML);
        int replyLength = 0;
        bEventExchange = true;
        char text[128];
        std::snprintf(text, sizeof text, "GetInstrumentInfo (attempt %d of %d)", attempt, kIdentityAttempts);
        LogTagged(kTag, text);
        // One byte stays free so that the reply is always a terminated text.
        int r = Comm.SendReceive(port, kGetInstrumentInfo, sizeof kGetInstrumentInfo - 1, szGetInstrumentInfoXML,
                                 sizeof szGetInstrumentInfoXML - 1, &replyLength);
        bEventExchange = false;
        szGetInstrumentInfoXML[sizeof szGetInstrumentInfoXML - 1] = '\0';
        LogEventText("szGetInstrumentInfoXML: %s", szGetInstrumentInfoXML);
        if (ReadIdentityReply(r, szGetInstrumentInfoXML, replyLength, identity))
            return true;
        std::snprintf(text, sizeof text, "GetInstrumentInfo failed: %d", FailureCode(r, szGetInstrumentInfoXML, replyLength));
        LogTagged(kTag, text);
    }
    return false;
}

void Corvane::TakeIdentity(const InstrumentIdentity& identity)
{
    CopyText(szDeviceSerialNumber, identity.serialNumber.c_str());
    CopyText(szDeviceFirmwareVersion, identity.firmwareVersion.c_str());
    CopyText(szMechOpticVersion, identity.mechOpticVersion.c_str());
    CopyText(szFamilyType, identity.familyType.c_str());
    CopyText(szSubFamilyType, identity.subFamilyType.c_str());
    CopyText(szCatalogNumber, identity.catalogNumber.c_str());
    LogEventText("szDeviceName: %s", szDeviceName);
    LogEventText("szDeviceSerialNumber: %s", szDeviceSerialNumber);
    LogEventText("szDeviceFirmwareVersion: %s", szDeviceFirmwareVersion);
    LogEventText("szMechOpticVersion: %s", szMechOpticVersion);
    LogEventText("szFamilyType: %s", szFamilyType);
    LogEventText("szSubFamilyType: %s", szSubFamilyType);
    LogEventText("szCatalogNumber: %s", szCatalogNumber);

    bool is45 = iIsGeometry45() == 1;
    SetGeometryCode(is45 ? kGeometryCode45 : kGeometryCodeD8);
    LogEventText("Geometry: %s", is45 ? "45/0" : "d/8");
}

// The thread ends with nothing connected or being connected (a lost link, a failed open). An
// attach it confirmed just before would otherwise leave the instrument usable with nobody to
// hear it go again: calls would run on a link whose loss is never noticed. It counts as
// disconnected until the driver is opened again, as after the lost link itself.
void Corvane::NobodyListensAnyMore()
{
    if (bAttached == 0 && !bDeviceConnected)
        return;
    LogTagged(kThreadTag, "nothing is connected any more: the instrument counts as disconnected");
    bAttached = 0;
    bDeviceConnected = false;
}

void Corvane::OnDetach(const char* port)
{
    // The instrument is gone until an attach is confirmed again: the status checks refuse it
    // at once instead of resetting the link and asking an instrument that is not there. Set
    // before the line is logged, so that whoever reads the line finds the instrument gone.
    bAttached = 0;
    bDetached = 1;
    char text[256];
    std::snprintf(text, sizeof text, "Instrument '%s' is detached.", port);
    LogMessage(text);
}

void Corvane::OnInstrumentEvent(unsigned code, const unsigned char* data, int dataLength)
{
    LogEventText("Event: %s", EventName(code));
    if (EventCarriesSampleRecord(code) && dataLength == static_cast<int>(kSampleRecordSize)) {
        LogEventText("sample.name: %s", SampleName(data, kSampleRecordSize).c_str());
        char text[128];
        for (int i = 0; i < nPoints && i < 31; ++i) {
            std::snprintf(text, sizeof text, "%d: %.2f", i * nWavelengthStep + nSpectrumStart,
                          SampleReflectancePercent(data, i) * 0.01);
            LogTagged(kTag, text);
        }
    } else if (code == kEventMeasurementFailed && dataLength == 4) {
        int error;
        std::memcpy(&error, data, sizeof error);
        LogTagged(kTag, ErrorText(error));
    }
}

void Corvane::LogEventText(const char* format, const char* value)
{
    if (nLogLevel <= 0)
        return;
    std::string text(format);
    std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value ? value : "");
    LogTagged(kTag, text.c_str());
}
