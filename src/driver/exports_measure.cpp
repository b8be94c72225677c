// Exports that measure a sample and report its spectrum and gloss.
#include "core/clock.h"
#include "driver/export_frame.h"
#include "driver/internal_steps.h"
#include "instrument/corvane.h"
#include "resource_ids.h"
#include "messages/message_box.h"

#include <cstdio>
#include <cstring>

namespace {

// Measures into the module's spectrum record (iMeasure); 0 or the string id of the failure.
unsigned short UNI_Measure()
{
    // The caller must have checked pInstrument. A pending calibration is reported before the
    // instrument is asked to measure; the wait cursor is put back on both paths.
    WriteLog("UNI_Measure");
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    unsigned short code = 0;
    if (calibrationValidity.NeedsCalibration()) {
        code = IDS_CALIBRATE_FIRST;
    } else if (pInstrument->iMeasure() == 0) {
        code = IDS_FLASH_FAILURE;
    }
    SetCursor(previous);
    return code;
}

void RestoreIfMinimised(HWND window)
{
    if (window && IsIconic(window))
        ShowWindow(window, SW_RESTORE);
}

bool PlateChanged(double remembered)
{
    return pInstrument->dPortPlateSizeInchesCurrent != remembered;
}

} // namespace

// Returns 1 only when UNI_Measure reported no failure.
CORVANE_EXPORT int32_t spMeasure(void* host, float* out)
{
    return ExportFrame<int32_t>("spMeasure", 0, [&]() -> int32_t {
        HWND hwnd = static_cast<HWND>(host);
        if (!pInstrument)
            return 0;
        int32_t first = UNI_StartingPoint();
        int32_t count = UNI_ValidPoints();
        // An expired calibration sets the needed mark here, which UNI_Measure then turns into
        // IDS_CALIBRATE_FIRST instead of measuring.
        calibrationValidity.MarkIfExpiredForMeasuring(pInstrument->CurrentCalibration(), NowSeconds());
        unsigned short code = UNI_Measure();
        if (code == 0) {
            // Only a window that stays inside 148 floats is copied (first 0, count 31 copies
            // fReflectance[0..30]); a null or out-of-range buffer still returns 1.
            if (out && count > 0 && first >= 0 && first + count <= 148)
                std::memcpy(out, fReflectance + first, sizeof(float) * count);
            return 1;
        }
        // A minimised host would otherwise hide the error box owned by it.
        RestoreIfMinimised(hwnd);
        ShowErrorMessage(hwnd, code);
        return 0;
    });
}

CORVANE_EXPORT int32_t spGlossMeasure(void* host, float* spectrumOut, float* glossOut)
{
    return ExportFrame<int32_t>("spGlossMeasure", 0, [&]() -> int32_t {
        HWND hwnd = static_cast<HWND>(host);
        if (!pInstrument)
            return 0;
        // Parameters and status are refreshed first, so the plate size compared here is the one
        // now fitted.
        spSetSpectroParams();
        pInstrument->iCheckStatus();
        if (pInstrument->dPortPlateSizeInchesCurrent != pInstrument->dPortPlateSizeInchesAtCalibrate) {
            pInstrument->ShowPortPlateWarning();
            return 0;
        }
        // Kept to catch a plate swapped while the measurement ran.
        double remembered = pInstrument->dPortPlateSizeInchesCurrent;
        if (!calibrationValidity.ValidForMeasuring(pInstrument->CurrentCalibration(), NowSeconds())) {
            ShowWarningMessage(hwnd, IDS_CALIBRATE_ANEW);
            return 0;
        }
        // 1 is success; any other value is handed to ShowErrorMessage as a message id.
        int r = pInstrument->iMeasure();
        if (r == 1) {
            pInstrument->iCheckStatus();
            if (PlateChanged(remembered)) {
                pInstrument->ShowPortPlateWarning();
                return 0;
            }
            // The whole fReflectance array is copied, unlike the first..count window spMeasure
            // copies.
            if (spectrumOut)
                std::memcpy(spectrumOut, fReflectance, sizeof fReflectance);
            if (glossOut)
                std::memcpy(glossOut, fGlossValues, sizeof fGlossValues);
        } else {
            RestoreIfMinimised(hwnd);
            ShowErrorMessage(hwnd, static_cast<unsigned short>(r));
        }
        char text[256];
        // Written for both outcomes of the measurement, but not after the early plate or
        // calibration refusals.
        std::snprintf(text, sizeof text, "spGlossMeasure = %s", r == 1 ? "SUCCESS" : "FAIL");
        WriteLog(text);
        return r == 1 ? 1 : 0;
    });
}

// The two integer arguments are ignored; in[0] goes to the middle of three outputs, so in[0] =
// 12.5 gives {0, 12.5, 0}.
CORVANE_EXPORT int32_t spGlossComputing(int32_t, int32_t, float* in, float* out)
{
    return GetterFrame<int32_t>("spGlossComputing", 1, [&] {
        if (in && out) {
            out[0] = 0.0f;
            out[1] = in[0];
            out[2] = 0.0f;
        }
        return 1;
    });
}

CORVANE_EXPORT int32_t spIsGlossModeAvailable()
{
    return GetterFrame<int32_t>("spIsGlossModeAvailable", 1, [] { return 1; });
}

CORVANE_EXPORT int32_t spIsGlossSet()
{
    return GetterFrame<int32_t>("spIsGlossSet", 1, [] { return 1; });
}

// Goes through ExportFrame like the other setters, but changes nothing.
CORVANE_EXPORT int32_t spSetGlossMode()
{
    return ExportFrame<int32_t>("spSetGlossMode", 1, [] { return 1; });
}
