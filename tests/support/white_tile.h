// A white calibration tile: what the instrument measures on it, 31 points from 400 nm every
// 10 nm, and what its certificate says, 40 values from 360 nm every 10 nm as the tile's
// files list them.
#pragma once
#include <vector>

std::vector<float> WhiteTileReflectance();   // fractions
std::vector<float> WhiteTileCertified();     // percent; index 0 is 360 nm
