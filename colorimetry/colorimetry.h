#pragma once
// CIE colorimetry of a 31-point reflectance spectrum (400-700 nm, 10 nm): tristimulus
// values under D65 for the CIE 1964 10-degree observer, and CIELAB.

namespace colorimetry {

constexpr int kPoints = 31;
constexpr int kFirstWavelength = 400;
constexpr int kStep = 10;

struct Xyz { double X, Y, Z; };
struct Lab { double L, a, b; };

// reflectancePercent: 31 values in percent (0..100 for a perfect diffuser).
Xyz TristimulusD65_10(const float* reflectancePercent);
Xyz WhitePointD65_10();
Lab XyzToLab(const Xyz& xyz, const Xyz& white);
Lab LabD65_10(const float* reflectancePercent);

}  // namespace colorimetry
