// Exports of the calibration state: the single black and white steps, validity and time
// left, the calibration interval and the green tile check.
#include "core/clock.h"
#include "driver/export_frame.h"
#include "driver/internal_steps.h"
#include "instrument/corvane.h"

#include <cstdio>
#include <cstring>

namespace {
int64_t Expiry()
{
    return CalibrationExpiry(pInstrument->tCalibTime, pInstrument->nCalibHours);
}

constexpr int32_t kMaxIntervalExclusive = 33;
} // namespace

CORVANE_EXPORT int32_t spIsBlackCalibrationFirst()
{
    return ExportFrame<int32_t>("spIsBlackCalibrationFirst", 1, [] { return 1; });
}

CORVANE_EXPORT int32_t spIsBlackCalibrationNeeded()
{
    return ExportFrame<int32_t>("spIsBlackCalibrationNeeded", 1, [] { return 1; });
}

CORVANE_EXPORT int32_t spSilentBlackCalibration()
{
    return ExportFrame<int32_t>("spSilentBlackCalibration", 0, []() -> int32_t {
        return pInstrument ? pInstrument->iCalBlack() : 0;
    });
}

CORVANE_EXPORT int32_t spSilentWhiteCalibration()
{
    return ExportFrame<int32_t>("spSilentWhiteCalibration", 0, []() -> int32_t {
        if (!pInstrument)
            return 0;
        int r = pInstrument->iCalWhite();
        if (r != 0) {
            pInstrument->tCalibTime = NowSeconds();
            spSetSpectroParams();
            pInstrument->WriteSettingsFile();
            bNeedsCalibration = 0;
        } else {
            pInstrument->tCalibTime = 0;
            pInstrument->WriteSettingsFile();
            bNeedsCalibration = 1;
        }
        return r;
    });
}

CORVANE_EXPORT int32_t spIsCalibrated()
{
    return ExportFrame<int32_t>("spIsCalibrated", 0, []() -> int32_t {
        if (!pInstrument)
            return 0;
        // Here the expiry second itself already counts as expired.
        if (NowSeconds() >= Expiry())
            bNeedsCalibration = 1;
        WriteLog(bNeedsCalibration == 1 ? "spIsCalibrated = FALSE" : "spIsCalibrated = TRUE");
        return bNeedsCalibration == 0 ? 1 : 0;
    });
}

CORVANE_EXPORT int32_t spSetCalibrationInterval(int32_t* hours)
{
    return ExportFrame<int32_t>("spSetCalibrationInterval", 1, [&] {
        if (pInstrument && hours && *hours < kMaxIntervalExclusive)
            pInstrument->nCalibHours = *hours;
        return 1;
    });
}

CORVANE_EXPORT int32_t spSetCalibrationIntervalInFile(int32_t* hours)
{
    return ExportFrame<int32_t>("spSetCalibrationIntervalInFile", 1, [&] {
        if (!pInstrument)
            return 1;
        if (hours && *hours < kMaxIntervalExclusive)
            pInstrument->nCalibHours = *hours;
        int kept = bNeedsCalibration;
        pInstrument->WriteSettingsFile();
        bNeedsCalibration = kept;
        return 1;
    });
}

CORVANE_EXPORT int32_t spGetCalibrationInterval(int32_t* hoursOut)
{
    return ExportFrame<int32_t>("spGetCalibrationInterval", 1, [&] {
        if (hoursOut) {
            int32_t h = pInstrument ? pInstrument->nCalibHours : 0;
            *hoursOut = (h >= 1 && h <= 33) ? h : 0;
        }
        return 1;
    });
}

CORVANE_EXPORT int32_t spGetCalibrationTimeLeft(int32_t* hoursOut, int32_t* minutesOut, int32_t* secondsOut)
{
    return ExportFrame<int32_t>("spGetCalibrationTimeLeft", 0, [&]() -> int32_t {
        int32_t hours = 0, minutes = 0, seconds = 0;
        int32_t result = 0;
        if (pInstrument) {
            int64_t left = Expiry() - NowSeconds();
            if (left > 0) {
                int32_t s = static_cast<int32_t>(left);
                if (s >= 3600) {
                    hours = s / 3600;
                    s -= hours * 3600;
                }
                minutes = s / 60;
                s -= minutes * 60;
                seconds = s;
                result = bNeedsCalibration == 0 ? 1 : 0;
            }
        }
        if (hoursOut) *hoursOut = hours;
        if (minutesOut) *minutesOut = minutes;
        if (secondsOut) *secondsOut = seconds;
        return result;
    });
}

CORVANE_EXPORT void spSetGreenOption(int32_t value)
{
    ExportFrameVoid(nullptr, [&] {
        char text[256];
        std::snprintf(text, sizeof text, "spSetGreenOption: %d", value);
        WriteLog(text);
        if (!pInstrument)
            return;
        pInstrument->nGreenRun = value;
        pInstrument->WriteSettingsFile();
    });
}

CORVANE_EXPORT int32_t spGetGreenReflectance(int32_t, float* out)
{
    return ExportFrame<int32_t>("spGetGreenReflectance", 1, [&]() -> int32_t {
        if (!pInstrument)
            return 1;
        if (pInstrument->nMeasureFailed == 0 && out)
            std::memcpy(out, pInstrument->fGreenData, sizeof pInstrument->fGreenData);
        return pInstrument->nMeasureFailed;
    });
}

CORVANE_EXPORT void spGreenTileFail(int32_t failed)
{
    ExportFrameVoid(nullptr, [&] {
        if (failed) {
            WriteLog("spGreenTileFail - TRUE");
            bNeedsCalibration = 1;
        } else {
            WriteLog("spGreenTileFail - FALSE");
        }
    });
}

namespace {
int32_t GreenTile()
{
    if (!pInstrument)
        return 0;
    if (pInstrument->iMeasureGreen() == 0)
        return 0;
    return pInstrument->nMeasureFailed == 0 ? 1 : 0;
}
} // namespace

CORVANE_EXPORT int32_t spGreenTile(void*)
{
    return ExportFrame<int32_t>("spGreenTile", 0, GreenTile);
}

CORVANE_EXPORT int32_t spGreenTileSilent(void*)
{
    return ExportFrame<int32_t>("spGreenTileSilent", 0, GreenTile);
}
