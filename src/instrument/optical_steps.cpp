/*
 * Each optical step changes the driver object's state, sends the settings to the instrument, then
 * writes the settings file, stopping at the first of those two that fails. The specular switch
 * takes its new calibration time from SwitchSpecular. The UV step passes its mode through
 * ChangeCondition.
 */
#include "instrument/optical_steps.h"

#include "core/clock.h"
#include "core/optics/sci_sce_switch.h"
#include "core/optics/uv_choice.h"
#include "instrument/corvane.h"
#include "log/log.h"
#include "module/module_records.h"

#include <cstdio>

namespace {

// The wait cursor for as long as it lives: restored on every way out.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

void LogSpecularStep(int specular)
{
    char text[32];
    std::snprintf(text, sizeof text, "spSetSp(%d)", specular);
    WriteLog(text);
}

} // namespace

SettingsKept SendAndWriteSettings(Corvane& device)
{
    if (device.iSetParameters() == 0)
        return SettingsKept::NotSent;
    // WriteSettingsFile returning 0 counts as written; any other value is NotWritten.
    return device.WriteSettingsFile() == 0 ? SettingsKept::Yes : SettingsKept::NotWritten;
}

bool SendAndSaveSettings(Corvane& device)
{
    return SendAndWriteSettings(device) == SettingsKept::Yes;
}

void SwitchSpecularMode(Corvane& device, int32_t wanted)
{
    // An unchanged mode returns early, so its calibration time is not read again.
    if (device.nSpecular == wanted)
        return;
    SpecularMode after = SwitchSpecular(calibrationValidity, {device.nSpecular, device.tCalibTime}, wanted,
                                        device.ReadCalibTime(wanted), device.nCalibHours, NowSeconds());
    device.nSpecular = after.specular;
    device.tCalibTime = after.calibTime;
}

SettingsKept SpecularStep(int specular)
{
    LogSpecularStep(specular);
    if (!pInstrument)
        return SettingsKept::NotSent;
    SettingsKept kept;
    {
        WaitCursor cursor;
        SwitchSpecularMode(*pInstrument, specular);
        kept = SendAndWriteSettings(*pInstrument);
    }
    if (kept == SettingsKept::Yes)
        LogSpecularStep(specular);
    return kept;
}

int spSetSp(int specular)
{
    return SpecularStep(specular) == SettingsKept::Yes ? 1 : 0;
}

int DoubleUVCutoffManager(int16_t cutoff, float uvPercent)
{
    WriteLog("DoubleUVCutoffManager");
    int32_t uvMode = 0;
    // A request that UvModeForRequest rejects returns 0 before any state changes.
    if (!pInstrument || !UvModeForRequest(cutoff, uvPercent, &uvMode))
        return 0;
    pInstrument->ChangeCondition(pInstrument->nUVMode, uvMode);
    return SendAndSaveSettings(*pInstrument) ? 1 : 0;
}
