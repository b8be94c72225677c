// Setters of the optical settings: aperture, specular component, UV content and cut-off
// filter, measurement mode, flashes. Each change keeps the calibration state right and is
// written to the settings file; the setters that take a window run an option dialog.
#include "driver/export_frame.h"
#include "driver/internal_steps.h"
#include "instrument/corvane.h"
#include "instrument/optical_steps.h"
#include "ui/cutoff_dialog.h"
#include "ui/gloss_dialog.h"
#include "ui/spot_dialog.h"
#include "ui/uv_dialog.h"

#include <cstdio>

namespace {

char ApertureCode(int32_t aperture)
{
    switch (aperture) {
    case 0: return 'X';
    case 1: return 'L';
    case 2: return 'M';
    default: return '0';
    }
}

int16_t UvPercent(int32_t uvMode)
{
    return uvMode != 0 ? 100 : 0;
}

void WriteIfGiven(int32_t* out, int32_t value)
{
    if (out)
        *out = value;
}

} // namespace

CORVANE_EXPORT int16_t spSetSpot(void* owner)
{
    return ExportFrame<int16_t>("spSetSpot", 0, [&]() -> int16_t {
        if (!pInstrument)
            return 0;
        RunSpotDialog(static_cast<HWND>(owner));
        pInstrument->iCheckStatus();
        char code = ApertureCode(pInstrument->nApertureSize);
        spSetSpectroParams();
        char text[32];
        std::snprintf(text, sizeof text, "spSetSpot = %c ", code);
        WriteLog(text);
        return code;
    });
}

CORVANE_EXPORT int16_t spSetSpecular(void* owner)
{
    return ExportFrame<int16_t>("spSetSpecular", 0, [&]() -> int16_t {
        if (!pInstrument)
            return 0;
        if (pInstrument->iIsGeometry45() == 0)
            RunGlossDialog(static_cast<HWND>(owner));
        else
            pInstrument->nSpecular = 0;   // a 45/0 instrument has no specular component to include
        spSetSpectroParams();
        return static_cast<int16_t>(pInstrument->nSpecular);
    });
}

CORVANE_EXPORT int32_t spSetSpecularExcluded()
{
    return ExportFrame<int32_t>("spSetSpecularExcluded", 0, [] { return spSetSp(0); });
}

CORVANE_EXPORT int32_t spSetSpecularIncluded()
{
    return ExportFrame<int32_t>("spSetSpecularIncluded", 0, [] { return spSetSp(1); });
}

CORVANE_EXPORT int16_t spSetUVFilter(void* owner)
{
    return ExportFrame<int16_t>("spSetUVFilter", 0, [&]() -> int16_t {
        if (!pInstrument)
            return 0;
        RunUvDialog(static_cast<HWND>(owner));
        spSetSpectroParams();
        return UvPercent(pInstrument->nUVMode);
    });
}

CORVANE_EXPORT int32_t spSetUVExcluded()
{
    return ExportFrame<int32_t>("spSetUVExcluded", 0, [] { return DoubleUVCutoffManager(0, 0.0f); });
}

CORVANE_EXPORT int32_t spSetUVIncluded()
{
    return ExportFrame<int32_t>("spSetUVIncluded", 0, [] { return DoubleUVCutoffManager(0, 100.0f); });
}

CORVANE_EXPORT int32_t spSetUVCalibrator()
{
    return ExportFrame<int32_t>("spSetUVCalibrator", 0, [] { return 0; });
}

CORVANE_EXPORT int16_t spSetCutOff(void* owner)
{
    return ExportFrame<int16_t>("spSetCutOff", 0, [&]() -> int16_t {
        if (!pInstrument)
            return 0;
        int16_t before = UvPercent(pInstrument->nUVMode);
        RunCutoffDialog(static_cast<HWND>(owner));
        spSetSpectroParams();
        return before;
    });
}

// The three filter setters write no log line of their own.
CORVANE_EXPORT int32_t spSetCutOffFilterFL40()
{
    return QuietExportFrame<int32_t>("spSetCutOffFilterFL40", 0, [] { return DoubleUVCutoffManager(0, 0.0f); });
}

CORVANE_EXPORT int32_t spSetCutOffFilterFL42()
{
    return QuietExportFrame<int32_t>("spSetCutOffFilterFL42", 0, [] { return DoubleUVCutoffManager(40, 0.0f); });
}

CORVANE_EXPORT int32_t spSetCutOffFilterFL46()
{
    return QuietExportFrame<int32_t>("spSetCutOffFilterFL46", 0, [] { return DoubleUVCutoffManager(80, 0.0f); });
}

CORVANE_EXPORT int32_t spIsTransSet()
{
    return GetterFrame<int32_t>("spIsTransSet", 0, []() -> int32_t {
        return (pInstrument && pInstrument->nMeasMode != 0) ? 1 : 0;
    });
}

CORVANE_EXPORT int32_t spIsTransmittanceCapable()
{
    return GetterFrame<int32_t>("spIsTransmittanceCapable", 1, [] { return 1; });
}

// Exported under its decorated name only (the .def file), so it is not marked for export.
int32_t spSetReflectanceMode()
{
    return ExportFrame<int32_t>("spSetReflectanceMode", 0, []() -> int32_t {
        if (!pInstrument)
            return 0;
        // Leaving a transmission mode: a calibration made there does not hold for reflectance.
        pInstrument->ChangeCondition(pInstrument->nMeasMode, 0);
        return SendAndSaveSettings(*pInstrument) ? 1 : 0;
    });
}

// Despite its name it sets reflectance with the specular component excluded; no export
// switches into a transmission mode. Settings that could not be sent or written are no
// success, as for spSetReflectanceMode.
CORVANE_EXPORT int32_t spSetTransmittanceMode()
{
    return ExportFrame<int32_t>("spSetTransmittanceMode", 0, []() -> int32_t {
        if (!pInstrument)
            return 1;
        SwitchSpecularMode(*pInstrument, 0);
        pInstrument->ChangeCondition(pInstrument->nMeasMode, 0);
        return SendAndSaveSettings(*pInstrument) ? 1 : 0;
    });
}

CORVANE_EXPORT int32_t spInstrumentControls(int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e, int32_t* f)
{
    return GetterFrame<int32_t>("spInstrumentControls", 1, [&] {
        WriteIfGiven(a, (pInstrument && pInstrument->iIsGeometry45() == 0) ? 1 : 0);
        WriteIfGiven(b, 1);
        for (int32_t* out : {c, d, e, f})
            WriteIfGiven(out, 0);
        return 1;
    });
}

// The flash count is fixed at one flash, as spGetEnergy reports.
CORVANE_EXPORT int32_t spSetFlashControlNumberOfFlashes()
{
    return QuietExportFrame<int32_t>("spSetFlashControlNumberOfFlashes", 1, [] { return 1; });
}

CORVANE_EXPORT int32_t spGetFlashControlNumberOfFlashes(int32_t* out)
{
    return GetterFrame<int32_t>("spGetFlashControlNumberOfFlashes", 1, [&] {
        WriteIfGiven(out, 1);
        return 1;
    }, false);
}
