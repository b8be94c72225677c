// Exports of the calibration: the calibration dialog and the whole sequence, the single black
// and white steps, validity and time left, the calibration interval and the green tile check.
#include "core/clock.h"
#include "driver/export_frame.h"
#include "driver/exported_dialog_procedures.h"
#include "driver/internal_steps.h"
#include "instrument/corvane.h"
#include "instrument/unwritten_settings.h"
#include "module/call_context.h"
#include "ui/calibration_dialog.h"

#include <cstdio>
#include <cstring>

CORVANE_EXPORT int32_t spIsBlackCalibrationFirst()
{
    return GetterFrame<int32_t>("spIsBlackCalibrationFirst", 1, [] { return 1; });
}

CORVANE_EXPORT int32_t spIsBlackCalibrationNeeded()
{
    return GetterFrame<int32_t>("spIsBlackCalibrationNeeded", 1, [] { return 1; });
}

// The steps write their names themselves (internal_steps.h).
CORVANE_EXPORT int32_t spSilentBlackCalibration()
{
    return QuietExportFrame<int32_t>("spSilentBlackCalibration", 0, UNI_BlackCalibration);
}

CORVANE_EXPORT int32_t spSilentWhiteCalibration()
{
    return QuietExportFrame<int32_t>("spSilentWhiteCalibration", 0, [] { return UNI_WhiteCalibration(hTargetWindow); });
}

CORVANE_EXPORT int32_t spSilentCalibration(void* owner)
{
    return QuietExportFrame<int32_t>("spSilentCalibration", 0,
                                   [&] { return UNI_SilentCalibration(static_cast<HWND>(owner)); });
}

// The calibration as the operator makes it: the conditions dialog, owned by the host's
// window. Calibrated afterwards means a measurement is accepted now: a calibration that
// was never made or has expired does not count because a Cancel left the mark clear.
CORVANE_EXPORT int32_t spCalibration(void* owner)
{
    return ExportFrame<int32_t>("spCalibration", 0, [&]() -> int32_t {
        if (!pInstrument)
            return 0;
        RunCalibrationConditionsDialog(static_cast<HWND>(owner), Calibration);
        if (!pInstrument)
            return 0;
        return calibrationValidity.ValidForMeasuring(pInstrument->CurrentCalibration(), NowSeconds()) ? 1 : 0;
    });
}

CORVANE_EXPORT int32_t spIsCalibrated()
{
    return GetterFrame<int32_t>("spIsCalibrated", 0, []() -> int32_t {
        if (!pInstrument)
            return 0;
        bool valid = calibrationValidity.ValidForQuery(pInstrument->CurrentCalibration(), NowSeconds());
        WriteLog(valid ? "spIsCalibrated = TRUE" : "spIsCalibrated = FALSE");
        return valid ? 1 : 0;
    });
}

CORVANE_EXPORT int32_t spSetCalibrationInterval(int32_t* hours)
{
    return HostValueFrame<int32_t>("spSetCalibrationInterval", 1, [&] {
        if (pInstrument && hours && CalibrationValidity::AcceptsHours(*hours))
            pInstrument->nCalibHours = *hours;
        return 1;
    });
}

CORVANE_EXPORT int32_t spSetCalibrationIntervalInFile(int32_t* hours)
{
    return ExportFrame<int32_t>("spSetCalibrationIntervalInFile", 0, [&]() -> int32_t {
        if (!pInstrument)
            return 1;
        if (hours && CalibrationValidity::AcceptsHours(*hours))
            pInstrument->nCalibHours = *hours;
        // The mark stays as it was. An interval the file did not take holds for this session
        // only, which the host must hear rather than count on it at the next start.
        if (pInstrument->WriteSettingsFile() != 0) {
            WriteLog("spSetCalibrationIntervalInFile: settings file not written => FAIL");
            return 0;
        }
        return 1;
    });
}

CORVANE_EXPORT int32_t spGetCalibrationInterval(int32_t* hoursOut)
{
    return GetterFrame<int32_t>("spGetCalibrationInterval", 1, [&] {
        if (hoursOut)
            *hoursOut = pInstrument ? CalibrationValidity::ReportedHours(pInstrument->nCalibHours) : 0;
        return 1;
    });
}

CORVANE_EXPORT int32_t spGetCalibrationTimeLeft(int32_t* hoursOut, int32_t* minutesOut, int32_t* secondsOut)
{
    return GetterFrame<int32_t>("spGetCalibrationTimeLeft", 0, [&]() -> int32_t {
        CalibrationTimeLeft left;
        if (pInstrument)
            left = CalibrationValidity::TimeLeft(pInstrument->CurrentCalibration(), NowSeconds());
        if (hoursOut) *hoursOut = left.hours;
        if (minutesOut) *minutesOut = left.minutes;
        if (secondsOut) *secondsOut = left.seconds;
        return (left.running && !calibrationValidity.NeedsCalibration()) ? 1 : 0;
    });
}

// It returns nothing, so a settings file that cannot take the option is told to the operator:
// the option holds for this session only.
CORVANE_EXPORT void spSetGreenOption(int32_t value)
{
    HostValueFrameVoid("spSetGreenOption", [&] {
        char text[256];
        std::snprintf(text, sizeof text, "spSetGreenOption: %d", value);
        WriteLog(text);
        if (!pInstrument)
            return;
        pInstrument->nGreenRun = value;
        if (pInstrument->WriteSettingsFile() != 0)
            ShowSettingsNotWritten(*pInstrument, hTargetWindow, "spSetGreenOption");
    }, false);
}

CORVANE_EXPORT int32_t spGetGreenReflectance(int32_t, float* out)
{
    return GetterFrame<int32_t>("spGetGreenReflectance", 1, [&]() -> int32_t {
        if (!pInstrument)
            return 1;
        if (pInstrument->nMeasureFailed == 0 && out)
            std::memcpy(out, pInstrument->fGreenData, sizeof pInstrument->fGreenData);
        return pInstrument->nMeasureFailed;
    });
}

CORVANE_EXPORT void spGreenTileFail(int32_t failed)
{
    HostValueFrameVoid("spGreenTileFail", [&] {
        if (failed) {
            WriteLog("spGreenTileFail - TRUE");
            calibrationValidity.MarkNeeded();
        } else {
            WriteLog("spGreenTileFail - FALSE");
        }
    }, false);
}

CORVANE_EXPORT int32_t spGreenTile(void*)
{
    return QuietExportFrame<int32_t>("spGreenTile", 0, [] { return UNI_GreenTile("spGreenTile"); });
}

CORVANE_EXPORT int32_t spGreenTileSilent(void*)
{
    return QuietExportFrame<int32_t>("spGreenTileSilent", 0, [] { return UNI_GreenTile("spGreenTileSilent"); });
}
