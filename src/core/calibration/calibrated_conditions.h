// The texts of the calibration conditions dialog that tell under which conditions and when
// the last calibration was made.
#pragma once
#include <cstdint>
#include <string>

// The calibration time as the dialog shows it: the C library's time text cut to its first
// 16 characters (day, month, day of month, hours and minutes: "Fri Dec 04 09:58"). Empty
// for a time of 0 or less (never calibrated) and when the library has no text for it.
std::string CalibrationTimeText(int64_t calibTime);
// The cut alone: the first 16 characters of a time text; empty for none.
std::string CutTimeText(const char* timeText);

// "<UV>  <aperture>  <specular>", e.g. "UVEXC  MAV  SCI": the UV content at the calibration
// (UVINC or UVEXC), its aperture plate (XL from 2.0 inches, LAV from 0.9, MAV below), and
// the specular component (SCE on a 45/0 instrument; on a d/8 one SCI or SCE by the
// specular mode).
std::string CalibratedConditionsText(bool geometry45, int32_t specular, double plateInchesAtCalibrate,
                                     int32_t uvModeAtCalibrate);
