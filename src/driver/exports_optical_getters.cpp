// Getters of the optical settings: each refreshes its field of the parameter record and,
// when the host gave a target window, its status text there.
#include "core/text_copy.h"
#include "driver/export_frame.h"
#include "driver/internal_steps.h"
#include "instrument/corvane.h"
#include "resource_ids.h"
#include "messages/resource_source.h"

#include <cstdio>

namespace {
char szStatusText[85];   // shared by the getters, as the status window shows one at a time

// Cleared first so that a string that fails to load leaves empty text, not the previous getter's.
void LoadStatus(UINT id)
{
    szStatusText[0] = '\0';
    LoadDriverString(id, szStatusText, sizeof szStatusText);
}

void SetStatus(const char* text)
{
    CopyText(szStatusText, text);
}

// Without a target window nothing is shown, but the callers still update the parameter record.
void ShowInTarget(int control, const char* text)
{
    if (hTargetWindow)
        SetDlgItemTextA(hTargetWindow, control, text);
}

// The format must take exactly one %c.
void LogCode(const char* format, char code)
{
    char text[128];
    std::snprintf(text, sizeof text, format, code);
    WriteLog(text);
}
} // namespace

CORVANE_EXPORT int16_t spGetSpot()
{
    // Reads nApertureSize only after iCheckStatus has refreshed it from the instrument.
    return ExportFrame<int16_t>("spGetSpot", 0, []() -> int16_t {
        if (!pInstrument)
            return 0;
        LoadStatus(IDS_APERTURE_LABEL);
        ShowInTarget(22095, szStatusText);
        pInstrument->iCheckStatus();
        static const struct { char code; const char* text; } kApertures[] = {
            {'X', "XLAV"}, {'L', "LAV"}, {'M', "MAV"}};
        int size = pInstrument->nApertureSize;
        // Sizes 0, 1 and 2 map to X/XLAV, L/LAV and M/MAV (size 1 gives 'L' and "LAV"); any other
        // size leaves both codes as they were and the status text as the label.
        if (size >= 0 && size <= 2) {
            SetStatus(kApertures[size].text);
            SpectroParamsCurrent.apertureCode = kApertures[size].code;
            SpectroParamsCurrent.apertureCode2 = kApertures[size].code;
        }
        if (hTargetWindow) {
            ShowWindow(GetDlgItem(hTargetWindow, 22119), SW_SHOW);
            ShowInTarget(22120, szStatusText);
            ShowInTarget(22121, "Aperture");
            // Included only on an instrument that is not 45/0 and whose specular flag is set.
            bool included = pInstrument->iIsGeometry45() == 0 && pInstrument->nSpecular != 0;
            ShowInTarget(22126, included ? "INC" : "EXC");
        }
        LogCode("spGetSpot = %c ", SpectroParamsCurrent.apertureCode);
        // Returns the record's code, so an unmapped size yields the last code it held.
        return SpectroParamsCurrent.apertureCode;
    });
}

CORVANE_EXPORT int16_t spGetSpecular()
{
    return GetterFrame<int16_t>("spGetSpecular", 0, []() -> int16_t {
        if (!pInstrument)
            return 0;
        LoadStatus(IDS_SPECULAR_LABEL);
        ShowInTarget(22101, szStatusText);
        char code;
        // 0 is excluded ('E') and 1 included ('I'); anything else stores a blank code with the
        // unknown text.
        switch (pInstrument->nSpecular) {
        case 0: code = 'E'; LoadStatus(IDS_SPECULAR_EXCL); break;
        case 1: code = 'I'; LoadStatus(IDS_SPECULAR_INCL); break;
        default: code = ' '; LoadStatus(IDS_SPECULAR_UNKNOWN); break;
        }
        SpectroParamsCurrent.specularCode = code;
        ShowInTarget(22100, szStatusText);
        LogCode("spGetSpecular = %c", code);
        return code;
    });
}

CORVANE_EXPORT int16_t spGetUVFilter()
{
    return GetterFrame<int16_t>("spGetUVFilter", 0, []() -> int16_t {
        if (!pInstrument)
            return 0;
        bool included = pInstrument->nUVMode != 0;
        // Both the record and the return value use 100 for UV included and 0 for excluded.
        SpectroParamsCurrent.uvPercent = included ? 100 : 0;
        ShowInTarget(22117, included ? "INC" : "EXC");
        return included ? 100 : 0;
    });
}

CORVANE_EXPORT int16_t spGetCutOff()
{
    return GetterFrame<int16_t>("spGetCutOff", 0, []() -> int16_t {
        if (!pInstrument)
            return 0;
        LoadStatus(IDS_CUTOFF_LABEL);
        ShowInTarget(22089, szStatusText);
        int mode = pInstrument->nUVMode;
        // Only modes 0 and 1 update the text and reset the cut-off code; the raw mode is returned
        // either way.
        if (mode == 0 || mode == 1) {
            LoadStatus(mode == 0 ? IDS_CUTOFF_NONE : IDS_CUTOFF_FL400);
            SpectroParamsCurrent.cutOffCode = 0;
            ShowInTarget(22088, szStatusText);
        }
        return static_cast<int16_t>(mode);
    });
}

CORVANE_EXPORT int16_t spGetEnergy()
{
    return GetterFrame<int16_t>("spGetEnergy", 1, []() -> int16_t {
        // The flash count is fixed at one and needs no driver object.
        LoadStatus(IDS_FLASHES_LABEL);
        SpectroParamsCurrent.energyCode = 1;
        if (hTargetWindow) {
            SetDlgItemTextA(hTargetWindow, 22104, szStatusText);
            SetDlgItemInt(hTargetWindow, 22103, 1, TRUE);
        }
        return 1;
    }, false);
}

// Rebuilds the parameter record field by field through the five getters; setters, spInitialize and
// spGlossMeasure call it after a change.
CORVANE_EXPORT void spSetSpectroParams()
{
    ExportFrameVoid("spSetSpectroParams", [] {
        spGetSpecular();
        spGetSpot();
        spGetUVFilter();
        spGetEnergy();
        spGetCutOff();
    });
}
