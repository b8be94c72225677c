// A white calibration tile: what the instrument measures on it, 31 points from 400 nm every
// 10 nm, and what its certificate says.
#pragma once
#include <string>
#include <vector>

std::vector<float> WhiteTileReflectance();   // fractions

// The values of a certificate file as a person reads them, word by word from the four lines
// after the header: 40 texts in percent, the first for 360 nm, one every 10 nm.
std::vector<std::string> CertificateColumns(const std::string& path);
