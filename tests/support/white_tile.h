// A white calibration tile: what the instrument measures on it and what its certificate
// says, 31 points from 400 nm every 10 nm.
#pragma once
#include <vector>

std::vector<float> WhiteTileReflectance();   // fractions
std::vector<float> WhiteTileCertified();     // percent
