// Exports that open, describe and close the driver object.
#include "core/instrument/host_text_sizes.h"
#include "core/text_copy.h"
#include "driver/export_frame.h"
#include "driver/internal_steps.h"
#include "instrument/corvane.h"
#include "messages/resource_source.h"

#include <cstring>
#include <new>

namespace {

void KVX_START_Corvane()
{
    WriteLog("KVX_START_Corvane");
    SpectroParamsCurrent = SpectroParamsDefault;
    calibrationValidity.Clear();
    hDriverIcon = LoadDriverIcon(kDriverIconName);
    hDriverIconSource = hResources;
    if (!hDriverIcon)
        WriteLog("hIconDll == NULL");
}

void UNI_Init()
{
    WriteLog("UNI_Init");
    pInstrument->iSetParameters();
}

// A driver object whose open failed. It is kept until spClose ends it, but out of
// pInstrument: until then every export behaves as before spInitialize, so a host told 0
// can neither measure nor calibrate through it, nor write the shared settings file.
Corvane* pFailedInstrument = nullptr;

// The open failed: the object lets go of the instrument at once, so that an instrument
// that appears later is not connected behind the host's back.
int32_t KeepFailedObject(const char* reason)
{
    WriteLog(reason);
    pFailedInstrument = pInstrument;
    pInstrument = nullptr;
    if (pFailedInstrument)
        pFailedInstrument->StandDown();
    return 0;
}

// Also run later, when spClose came from a host window procedure while another export ran.
void CloseDriverObject()
{
    Corvane* instrument = pInstrument ? pInstrument : pFailedInstrument;
    pInstrument = nullptr;
    pFailedInstrument = nullptr;
    delete instrument;
    bInitialized = false;
}

void CopyOut(char* out, std::size_t size, const char* text)
{
    if (out)
        CopyText(out, size, text);
}

} // namespace

CORVANE_EXPORT int32_t spInitialize(char* port, char* serialOut, char* nameOut, char* firmwareOut,
                                    SpectroParams* paramsOut, SpecDescr* descrOut)
{
    return ExportFrame<int32_t>("spInitialize", 0, [&]() -> int32_t {
        if (bInitialized)
            return -1;
        bInitialized = true;
        pInstrument = new (std::nothrow) Corvane(port, serialOut);
        if (!pInstrument)
            return KeepFailedObject("spInitialize: pInstrument == NULL => FAIL");
        if (!pInstrument->bDeviceConnected)
            return KeepFailedObject("spInitialize: pInstrument->bDeviceConnected == false => FAIL");
        KVX_START_Corvane();
        CopyOut(nameOut, kHostNameSize, pInstrument->szModel[0] ? pInstrument->szModel : "Corvane32");
        CopyOut(firmwareOut, kHostFirmwareSize, szFirmwareShort);
        if (serialOut) {
            CopyOut(serialOut, kHostSerialSize, pInstrument->szDeviceSerialNumber);
            CopyText(pInstrument->szSerialNumber, serialOut);
        }
        spGetSpecDescr(descrOut);
        UNI_Init();
        spSetSpectroParams();
        calibrationValidity.Clear();
        if (paramsOut)
            std::memcpy(paramsOut, &SpectroParamsCurrent, sizeof(SpectroParams));
        return 1;
    });
}

CORVANE_EXPORT int32_t spClose()
{
    return GuardedExportFrame<int32_t>("spClose", true, ExportKind::Close, 1, [] {
        CloseDriverObject();
        return 1;
    }, CloseDriverObject);
}

// The two handle setters only store a handle: like the plain getters they answer a host that
// calls them while another export waits (refused, they would report "done" with nothing
// changed).
CORVANE_EXPORT int32_t spSetTheTargetWindow(void* window)
{
    return GetterFrame<int32_t>("spSetTheTargetWindow", 1, [&] {
        if (window)
            hTargetWindow = static_cast<HWND>(window);
        return 1;
    });
}

CORVANE_EXPORT int32_t spSetLanguage(void* module)
{
    return GetterFrame<int32_t>("spSetLanguage", 1, [&] {
        if (module)
            hResources = static_cast<HMODULE>(module);
        return 1;
    }, false);
}

CORVANE_EXPORT void spGetSpecDescr(SpecDescr* out)
{
    GetterFrameVoid("spGetSpecDescr", [&] {
        int32_t points = UNI_ValidPoints();
        int32_t start = UNI_StartingPoint() * 10 + (pInstrument ? pInstrument->nFirstWavelength : 400);
        if (out) {
            out->points = points;
            out->firstWavelength = start;
            out->interval = 10;
        }
    });
}

CORVANE_EXPORT void spGetSpectroParams(SpectroParams* out)
{
    GetterFrameVoid("spGetSpectroParams", [&] {
        if (out)
            std::memcpy(out, &SpectroParamsCurrent, sizeof(SpectroParams));
    });
}
