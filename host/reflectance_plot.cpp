/*
 * Draws a 640x400 SVG of a 31-point reflectance curve, with gridlines every 20 %, wavelength
 * labels every 50 nm, and a swatch of the sample's colour beside its L*, a*, b* and gloss. X and Y
 * map sample index and reflectance fraction into the plot area inside fixed margins. LabToSrgb
 * turns the CIELAB values into the swatch's RGB.
 */
#include "reflectance_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {
constexpr int kWidth = 640, kHeight = 400;
constexpr int kLeft = 60, kRight = 20, kTop = 40, kBottom = 50;

// Index 0 lands at x 60 and index 30 at x 620; 560 pixels over 30 steps put index 15 at x 340.
double X(int index) { return kLeft + (kWidth - kLeft - kRight) * index / 30.0; }
// Fraction 0 maps to y 350 and 1 to y 40, so higher reflectance is drawn higher. Fractions outside
// 0..1 are clamped to the plot edges.
double Y(double fraction) { return kTop + (kHeight - kTop - kBottom) * (1.0 - std::clamp(fraction, 0.0, 1.0)); }

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

double Companded(double linear)
{
    // sRGB transfer curve: linear below 0.0031308, power 1/2.4 above. The result is clipped to
    // 0..1, so out-of-gamut channels saturate at 0 or 255.
    double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return std::clamp(v, 0.0, 1.0);
}
} // namespace

void LabToSrgb(double L, double a, double b, int rgb[3])
{
    // CIELAB -> XYZ (D65 white, 2-degree sRGB white point is close enough for a swatch).
    const double Xn = 0.95047, Yn = 1.0, Zn = 1.08883;
    double fy = (L + 16.0) / 116.0, fx = fy + a / 500.0, fz = fy - b / 200.0;
    // Inverse of the CIELAB f function: cubic above 6/29 and linear below. For fy, that linear
    // branch applies when L* is 8 or less.
    auto inv = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3 * (6.0 / 29.0) * (6.0 / 29.0) * (t - 4.0 / 29.0); };
    double X = Xn * inv(fx), Y = Yn * inv(fy), Z = Zn * inv(fz);
    // Linear XYZ to linear sRGB. For L 100, a 0, b 0, XYZ equals the white point and r, g, b come
    // out at about 1, so 255 each.
    double r = 3.2406 * X - 1.5372 * Y - 0.4986 * Z;
    double g = -0.9689 * X + 1.8758 * Y + 0.0415 * Z;
    double bl = 0.0557 * X - 0.2040 * Y + 1.0570 * Z;
    rgb[0] = static_cast<int>(std::lround(255 * Companded(r)));
    rgb[1] = static_cast<int>(std::lround(255 * Companded(g)));
    rgb[2] = static_cast<int>(std::lround(255 * Companded(bl)));
}

std::string SpectrumSvg(const PlotInput& in)
{
    std::ostringstream svg;
    int rgb[3];
    LabToSrgb(in.L, in.a, in.b, rgb);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"24\" font-size=\"16\">" << Escaped(in.title) << "</text>\n";
    for (int pct = 0; pct <= 100; pct += 20) {
        double y = Y(pct / 100.0);
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << kWidth - kRight << "\" y2=\"" << y
            << "\" stroke=\"#ddd\"/>\n<text x=\"" << kLeft - 8 << "\" y=\"" << y + 4
            << "\" text-anchor=\"end\">" << pct << " %</text>\n";
    }
    for (int i = 0; i <= 30; i += 5)
        svg << "<text x=\"" << X(i) << "\" y=\"" << kHeight - kBottom + 18 << "\" text-anchor=\"middle\">"
            << 400 + 10 * i << "</text>\n";
    svg << "<text x=\"" << (kWidth + kLeft) / 2 << "\" y=\"" << kHeight - 12
        << "\" text-anchor=\"middle\">wavelength (nm)</text>\n<polyline fill=\"none\" stroke=\"#1f4e9c\" stroke-width=\"2\" points=\"";
    for (int i = 0; i < 31; ++i)
        svg << X(i) << "," << Y(in.reflectance[i]) << " ";
    svg << "\"/>\n";
    char label[160];
    // Only the title goes through Escaped, as this label holds just fixed text and numbers.
    std::snprintf(label, sizeof label, "L* %.2f  a* %.2f  b* %.2f  gloss %.1f", in.L, in.a, in.b, in.gloss);
    // The 150-pixel swatch sits at the top right inside the margin, and the label ends 10 pixels
    // to its left.
    svg << "<rect x=\"" << kWidth - kRight - 150 << "\" y=\"8\" width=\"150\" height=\"24\" fill=\"rgb(" << rgb[0] << ","
        << rgb[1] << "," << rgb[2] << ")\" stroke=\"black\"/>\n<text x=\"" << kWidth - kRight - 160 << "\" y=\"24\" text-anchor=\"end\">"
        << label << "</text>\n</svg>\n";
    return svg.str();
}
