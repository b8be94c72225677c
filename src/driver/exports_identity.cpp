// Exports that tell the host which instrument it works with.
#include "core/instrument/host_text_sizes.h"
#include "core/instrument/identity_text.h"
#include "core/text_copy.h"
#include "driver/export_frame.h"
#include "instrument/corvane.h"
#include "messages/resource_source.h"

#include <cstdio>
#include <cstring>

namespace {
// The resource string id that spGetManufacture loads into the host's buffer.
constexpr unsigned kManufacturerString = 24093;
}

// Needs no driver object, so it answers before spInitialize too; the text is cut to
// kHostMakerSize.
CORVANE_EXPORT void spGetManufacture(char* out)
{
    GetterFrameVoid("spGetManufacture", [&] {
        if (out)
            LoadDriverString(kManufacturerString, out, static_cast<int>(kHostMakerSize));
    });
}

// Without a driver object or a buffer, the host's buffer is left as it was.
CORVANE_EXPORT void spGetModel(char* out)
{
    GetterFrameVoid("spGetModel", [&] {
        if (pInstrument && out)
            CopyText(out, kHostNameSize, pInstrument->szModel);
    });
}

CORVANE_EXPORT void spGetSerialNumber(char* out)
{
    GetterFrameVoid("spGetSerialNumber", [&] {
        if (!pInstrument)
            return;
        // The parameter record's serial number is refreshed even when the host passes no buffer.
        CopyText(SpectroParamsCurrent.serialNumber, pInstrument->szSerialNumber);
        if (out)
            CopyText(out, kHostSerialSize, SpectroParamsCurrent.serialNumber);
    });
}

CORVANE_EXPORT void spGetFirmwareVersion(char* out)
{
    GetterFrameVoid("spGetFirmwareVersion", [&] {
        if (!pInstrument)
            return;
        // Both module buffers are filled, the full text and the short one; the host gets only the
        // short one.
        FirmwareTexts t = ShortenFirmware(pInstrument->szDeviceFirmwareVersion);
        CopyText(szFirmwareFull, t.full.c_str());
        CopyText(szFirmwareShort, t.shortText.c_str());
        if (out)
            CopyText(out, kHostFirmwareSize, szFirmwareShort);
        char text[128];
        std::snprintf(text, sizeof text, "spGetFirmwareVersion: %s", szFirmwareShort);
        WriteLog(text);
    });
}

CORVANE_EXPORT void spGetGeometry(char* out)
{
    GetterFrameVoid("spGetGeometry", [&] {
        // Taken from the parameter record's geometry code, so it needs no driver object.
        if (out)
            CopyText(out, kHostGeometrySize, GeometryText(SpectroParamsCurrent.geometryCode).c_str());
    });
}

CORVANE_EXPORT char spGetMeasurementMode()
{
    // 'R' also when there is no driver object; any nonzero nMeasMode gives 'T'.
    return GetterFrame<char>("spGetMeasurementMode", 'R', [] {
        return (pInstrument && pInstrument->nMeasMode != 0) ? 'T' : 'R';
    });
}
