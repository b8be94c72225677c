/*
 * Snapshots an option dialog's optical settings and calibration validity before its Ok writes
 * them, and restores them when the send-and-write outcome is anything but Yes.
 */
#include "ui/settings_before_ok.h"

#include "instrument/corvane.h"
#include "instrument/unwritten_settings.h"
#include "log/log.h"
#include "module/module_records.h"

SettingsBeforeOk::SettingsBeforeOk(const Corvane& device)
    : specular_(device.nSpecular), measMode_(device.nMeasMode), aperture_(device.nApertureSize),
      uvMode_(device.nUVMode), calibTime_(device.tCalibTime), validity_(calibrationValidity)
{
}

bool SettingsBeforeOk::Kept(HWND dialog, Corvane& device, SettingsKept kept) const
{
    if (kept == SettingsKept::Yes)
        return true;
    device.nSpecular = specular_;
    device.nMeasMode = measMode_;
    device.nApertureSize = aperture_;
    device.nUVMode = uvMode_;
    device.tCalibTime = calibTime_;
    calibrationValidity = validity_;
    // A settings file that could not be written is shown to the operator. Any other failure is
    // only logged.
    if (kept == SettingsKept::NotWritten)
        ShowSettingsNotWritten(device, dialog, "option dialog");
    else
        WriteLog("option dialog: settings not sent => FAIL");
    return false;
}
