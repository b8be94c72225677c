// Calibration validity as the exports judge it.
#pragma once
#include <cstdint>

class Corvane;

// True when now is later than the object's calibration expiry (the expiry second itself
// still counts as valid).
bool CalibrationExpiredAfter(const Corvane& device, int64_t now);
