#include "instrument/corvane.h"

#include "core/instrument/geometry.h"
#include "core/instrument/host_text_sizes.h"
#include "core/log/log_line.h"
#include "core/text_copy.h"
#include "exchange/device_link.h"
#include "instrument/comm_library.h"
#include "instrument/comm_surrogate.h"
#include "instrument/instrument_state.h"
#include "log/log.h"
#include "module/module_records.h"

#include <cstring>

namespace {
constexpr char kTag[] = "Corvane::Corvane";
constexpr char kDestructorTag[] = "Corvane::~Corvane";
}

Corvane::Corvane(DefaultsOnly) : Corvane(nullptr, nullptr, 0)
{
    SetDefaults();
}

Corvane::Corvane(char* port, char* serialOut) : Corvane(port, serialOut, 0)
{
    nLogLevel = 0;
    nLogLevel = ReadLogLevelFromEnvironment();
    LogTagged(kTag, port ? port : "NULL");

    SetDefaults();
    // An attach seen by an earlier driver object in this process says nothing about this
    // connection: without clearing it, the link would count as confirmed before this
    // object's event thread has heard from any instrument.
    bAttached = 0;
    bAttachUnderway = 0;   // an earlier event thread ended in the middle of an attach
    szPortName[0] = '\0';
    // The shared settings file first: the instrument's serial number is not known yet.
    MakeSettingsFilename();
    ReadSettingsFile();
    Connect(port, serialOut);
}

Corvane::Corvane(char*, char*, int)
    : hEventThread(nullptr), nSpecular(0), nCalibHours(8), nMeasMode(0), nApertureSize(2),
      nUVMode(1), tCalibTime(0), nCarouselMoveMS(0), dPortPlateSizeInchesAtCalibrate(0.0),
      nUVModeAtCalibrate(1), szSettingsFile{}, szSettingsSection{}, bDeviceConnected(false),
      bEventThreadRunning(false), bWaiting(0), szDeviceName{}, szManufacturer{},
      szDeviceFirmwareVersion{}, szDeviceSerialNumber{}, szMechOpticVersion{}, szFamilyType{},
      szSubFamilyType{}, szCatalogNumber{}, nFirstWavelength(400), nLastWavelength(700),
      nPoints(31), fGloss(0.0f), dPortPlateSizeInchesCurrent(0.0), tLoadWhiteTileTime(0),
      nUserEnteredAbsWhiteValue(0), szWhiteTileHeader{}, fAbsWhiteSE{}, fAbsWhiteSI{}, fGreenData{}, fGreenGloss(0.0f),
      nMeasureFailed(0), nGreenRun(0), pDevice(nullptr), szGetInstrumentInfoXML{},
      nConnecting(0), nConnectionType(0), nConnected(0), szHost{}, szTcpPort{}, bStopEvents(false),
      bEventExchange(false), hEventThreadModule(nullptr)
{
    nDeviceState = 0;
    nWavelengthStep = 10;
    nSpectrumStart = 400;
}

// serialOut receives no serial number before the instrument has given one: "Corvane32"
// left in it by a failed open would read as an instrument's.
void Corvane::SetDefaults()
{
    bDetached = 0;
    CopyText(szManufacturer, "KVX-Velmont");
    CopyText(szModel, "Corvane");
    CopyText(szDeviceName, "Corvane32");
    CopyText(SpectroParamsDefault.serialNumber, 25, "Corvane32");
    CopyText(SpectroParamsCurrent.serialNumber, 25, "Corvane32");
}

Corvane::~Corvane()
{
    try {
        DestroySteps();
    } catch (...) {
        LogTagged(kDestructorTag, "Exception");
    }
}

void Corvane::DestroySteps()
{
    LogTagged(kDestructorTag, "Start");
    if (nConnectionType == kLinkTcp || nConnectionType == kLinkUsb)
        CloseLink(static_cast<LinkKind>(nConnectionType));
    LogTagged(kDestructorTag, "1");
    nDeviceState = 0;
    nConnected = 0;
    nConnectionType = 0;
    bEventThreadRunning = false;
    LogTagged(kDestructorTag, "2");
    LogTagged(kDestructorTag, "3");
    delete pDevice;
    pDevice = nullptr;
    LogTagged(kDestructorTag, "4");
    nConnected = 0;
    nConnecting = 0;
    StopEventThread();
    LogTagged(kDestructorTag, "5");
    if (Comm.deInit)
        Comm.deInit();
    LogTagged(kDestructorTag, "6");
    ReleaseCommLibrary();
    nDeviceState = 0;
    nConnected = 0;
    nConnectionType = 0;
    LogTagged(kDestructorTag, "Finish");
}

void Corvane::StandDown()
{
    if (!hEventThread && !hCommLibrary && !CommSurrogateStarted())
        return;
    LogTagged(kTag, "open failed: letting go of the instrument");
    nConnecting = 0;
    nConnected = 0;
    if (nConnectionType == kLinkTcp || nConnectionType == kLinkUsb)
        CloseLink(static_cast<LinkKind>(nConnectionType));
    delete pDevice;
    pDevice = nullptr;
    StopEventThread();
    if (Comm.deInit)
        Comm.deInit();
    ReleaseCommLibrary();
}

void Corvane::ReleaseCommLibrary()
{
    StopCommSurrogate();
    if (hCommLibrary) {
        UnbindCommLibrary();
        FreeLibrary(hCommLibrary);
        hCommLibrary = nullptr;
    }
}

// The thread is told to stop and the library's wait is cancelled, so that it leaves by
// itself; an exchange it is in is waited for (the library bounds it). Only a thread that
// does not end after that is terminated.
void Corvane::StopEventThread()
{
    if (!hEventThread)
        return;
    bStopEvents = true;
    if (Comm.cancelWaitForEvent)
        Comm.cancelWaitForEvent();
    if (!WaitForEventThread())
        TerminateEventThread();
    CloseHandle(hEventThread);
    hEventThread = nullptr;
}

bool Corvane::WaitForEventThread()
{
    DWORD start = GetTickCount();
    bool toldOfExchange = false;
    while (WaitForSingleObject(hEventThread, kEventThreadGraceMs) != WAIT_OBJECT_0) {
        if (!bEventExchange || GetTickCount() - start >= kEventExchangeWaitLimitMs)
            return false;
        if (!toldOfExchange) {
            LogTagged(kDestructorTag, "waiting for the event thread's exchange to end");
            toldOfExchange = true;
        }
    }
    return true;
}

void Corvane::TerminateEventThread()
{
    LogTagged(kDestructorTag, bEventExchange ? "event thread did not end; terminating it inside an exchange"
                                             : "event thread did not end; terminating it");
    TerminateThread(hEventThread, 0);
    if (WaitForSingleObject(hEventThread, kEventThreadGraceMs) != WAIT_OBJECT_0)
        return;   // still running driver code: its reference must stay
    // A terminated thread never reached FreeLibraryAndExitThread: without this its reference
    // kept the driver loaded for good after the host's FreeLibrary. A thread that took the
    // reference itself just before it was terminated left nothing here to release.
    if (HMODULE module = hEventThreadModule.exchange(nullptr)) {
        LogTagged(kDestructorTag, "releasing the terminated event thread's hold on the driver");
        FreeLibrary(module);
    }
}

int Corvane::iRefresh() { return iSetParameters(); }
int Corvane::iSetParameters() { return 1; }
int Corvane::iGetSpectrum(int doMeasure, HostSpectrumRecord* record)
{
    return InstBase::iGetSpectrum(doMeasure, record);
}
int Corvane::iPrepareSpectrum(int doMeasure) { return InstBase::iPrepareSpectrum(doMeasure); }
int Corvane::iIsGeometry45() { return IsGeometry45Catalog(szCatalogNumber); }

void Corvane::LogMessage(const char* message) { WriteLogAtLevel(nLogLevel, message); }

void Corvane::LogTagged(const char* tag, const char* text)
{
    try {
        WriteLogAtLevel(nLogLevel, ComposeTagged(tag, text).c_str());
    } catch (...) {
    }
}

void Corvane::DebugMsg(const char* text) { LogTagged("DebugMsg", text); }
void Corvane::Error(const char* text) { LogTagged("Error", text); }
