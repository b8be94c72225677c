// A spectrum plot as an SVG picture: reflectance over wavelength, with the sample's colour.
#pragma once
#include <string>

struct PlotInput {
    std::string title;
    const float* reflectance;   // 31 fractions, 400..700 nm by 10 nm
    double L, a, b;             // CIELAB of the spectrum (D65, 10-degree observer)
    double gloss;
};

std::string SpectrumSvg(const PlotInput& input);

// sRGB colour (0..255 each) of a CIELAB colour under D65, clipped into the gamut.
void LabToSrgb(double L, double a, double b, int rgb[3]);
