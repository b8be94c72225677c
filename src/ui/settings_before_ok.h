// What an option dialog's Ok may change in the driver object: the optical settings and the
// calibration state that goes with them. An Ok whose settings cannot be kept changes nothing:
// the driver object goes back to what it was, the dialog stays open for another try, and a
// Cancel then leaves everything as it was before the dialog.
#pragma once
#include <windows.h>

#include <cstdint>

#include "core/calibration/calibration_validity.h"
#include "instrument/optical_steps.h"

class Corvane;

class SettingsBeforeOk {
public:
    explicit SettingsBeforeOk(const Corvane& device);

    // True when the settings were kept. Otherwise the driver object is put back, and a
    // settings file that could not be written is shown (error 23042 with its path, owned by
    // the dialog).
    bool Kept(HWND dialog, Corvane& device, SettingsKept kept) const;

private:
    int32_t specular_, measMode_, aperture_, uvMode_;
    int64_t calibTime_;
    CalibrationValidity validity_;
};
