// The calibration sequence and its steps, shared by the calibration exports and the
// calibration dialog's Calibrate.
#include "core/clock.h"
#include "core/instrument/carousel_wait.h"
#include "driver/internal_steps.h"
#include "instrument/corvane.h"
#include "instrument/unwritten_settings.h"
#include "log/log.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "ui/control_measurement_dialog.h"
#include "ui/prompt_dialog.h"

#include <algorithm>
#include <iterator>

int32_t UNI_BlackCalibration()
{
    WriteLog("spSilentBlackCalibration");
    return pInstrument ? pInstrument->iCalBlack() : 0;
}

namespace {

// The settings file is where a calibration is kept: one that cannot be written there is lost
// at the next start (or an older one comes back). The operator hears which file it is, and
// the host hears of it through the step's result.
bool SettingsWritten(Corvane& device, HWND owner, const char* step)
{
    if (device.WriteSettingsFile() == 0)
        return true;
    ShowSettingsNotWritten(device, owner, step);
    return false;
}

} // namespace

int32_t UNI_WhiteCalibration(HWND owner)
{
    WriteLog("spSilentWhiteCalibration");
    if (!pInstrument)
        return 0;
    Corvane& device = *pInstrument;
    int64_t kept = device.tCalibTime;
    int r = device.iCalWhite();
    if (r == 0 && !device.bWhiteStepRefused) {
        // The exchange failed (no instrument, library error, no reply, time-out, lost link):
        // the instrument never said its calibration is not OK, so the calibration that was
        // valid stays valid, and the settings file as it was. The exchange box said why.
        WriteLog("spSilentWhiteCalibration: exchange failed, calibration kept => FAIL");
        return 0;
    }
    if (r != 0) {
        device.tCalibTime = calibrationValidity.CalibratedAt(NowSeconds());
        spSetSpectroParams();
    } else {
        device.tCalibTime = calibrationValidity.CalibrationFailed();
    }
    if (!SettingsWritten(device, owner, "spSilentWhiteCalibration")) {
        // Not kept, so not calibrated: the time is again the one the file still holds, and
        // the mark keeps every view (spIsCalibrated, spMeasure, spCalibration) from counting it.
        device.tCalibTime = kept;
        calibrationValidity.MarkNeeded();
        return 0;
    }
    return r;
}

int32_t UNI_GreenTile(const char* name)
{
    WriteLog(name);
    if (!pInstrument)
        return 0;
    if (pInstrument->iMeasureGreen() == 0)
        return 0;
    return pInstrument->nMeasureFailed == 0 ? 1 : 0;
}

namespace {

// One run of the sequence on one driver object. While a prompt or box is open the host's
// window messages are served, and a host that runs the calibration dialog itself may close
// the driver meanwhile: every step after one first asks whether its object is still open.
class CalibrationRun {
public:
    CalibrationRun(Corvane& device, HWND owner) : device_(device), owner_(owner) {}

    int32_t Run()
    {
        device_.nMeasureFailed = 1;
        bool transmission = (device_.nMeasMode & 0xFF) != 0;
        device_.iCheckStatus();
        if (!StillOpen())
            return 0;
        device_.dPortPlateSizeInchesAtCalibrate = device_.dPortPlateSizeInchesCurrent;
        device_.nUVModeAtCalibrate = device_.nUVMode;
        device_.iSetParameters();
        // No tile for a calibration that could not be kept; the one in force stays.
        if (!SettingsWritten(device_, owner_, "spSilentCalibration"))
            return 0;
        device_.WaitMs(CarouselMoveWaitMs(device_.nCarouselMoveMS));

        if (!Prompt(transmission ? IDD_PROMPT_BLACK_TRANSMISSION : IDD_PROMPT_BLACK) || UNI_BlackCalibration() == 0)
            return 0;
        if (!StillOpen() || PortPlateChanged())
            return 0;
        if (!Prompt(transmission ? IDD_PROMPT_WHITE_TRANSMISSION : IDD_PROMPT_WHITE) || UNI_WhiteCalibration(owner_) == 0)
            return 0;
        if (!StillOpen() || PortPlateChanged())
            return 0;
        std::fill(std::begin(fReflectance), std::end(fReflectance), 0.0f);
        if (!GreenTileOrControlMeasurement() || !StillOpen())
            return 0;
        return calibrationValidity.ValidForMeasuring(device_.CurrentCalibration(), NowSeconds()) ? 1 : 0;
    }

private:
    bool StillOpen() const { return pInstrument == &device_; }

    bool Prompt(int id) { return StillOpen() && RunPromptDialog(owner_, id) && StillOpen(); }

    // A port plate changed since the calibration began: a change of the measuring conditions,
    // so the time a finished white step stamped goes too (and is written), and the
    // calibration stays needed after a restart.
    bool PortPlateChanged()
    {
        device_.iCheckStatus();
        if (device_.dPortPlateSizeInchesCurrent == device_.dPortPlateSizeInchesAtCalibrate)
            return false;
        device_.ShowPortPlateWarning();
        if (StillOpen()) {
            device_.ConditionsChanged();
            device_.WriteSettingsFile();
        }
        return true;
    }

    bool GreenTileOrControlMeasurement()
    {
        if (device_.nGreenRun > 0) {
            if (!Prompt(IDD_PROMPT_GREEN))
                return false;
            UNI_GreenTile("spGreenTile");   // a failure shows in nMeasureFailed for the host
            return true;
        }
        if (device_.nUserEnteredAbsWhiteValue >= 0) {
            if (device_.iMeasure() != 1)
                return false;
            RunControlMeasurementDialog(owner_);
        }
        return true;
    }

    Corvane& device_;
    HWND owner_;
};

} // namespace

int32_t UNI_SilentCalibration(HWND owner)
{
    WriteLog("spSilentCalibration");
    if (!pInstrument)
        return 0;
    return CalibrationRun(*pInstrument, owner).Run();
}
