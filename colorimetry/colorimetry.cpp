#include "colorimetry.h"

#include <cmath>

namespace colorimetry {
namespace {

// Public CIE data, sampled at 10 nm from 400 to 700 nm:
// - relative spectral power of CIE standard illuminant D65 (CIE 15:2004, Table T.1);
// - colour-matching functions of the CIE 1964 10-degree supplementary standard observer
//   (CIE 15:2004, Table T.4; the same values as CIE's 1 nm data set CIE_xyz_1964_10deg).
// The abridged range and step give the white point Xn 94.78, Yn 100, Zn 107.35, within
// 0.03 of the ASTM E308 weighted values 94.81 / 107.30 for D65/10 degrees.
constexpr double kD65[kPoints] = {
    82.7549, 91.4860, 93.4318, 86.6823, 104.865, 117.008, 117.812, 114.861,
    115.923, 108.811, 109.354, 107.802, 104.790, 107.689, 104.405, 104.046,
    100.000, 96.3342, 95.7880, 88.6856, 90.0062, 89.5991, 87.6987, 83.2886,
    83.6992, 80.0268, 80.2146, 82.2778, 78.2842, 69.7213, 71.6091};

constexpr double kX10[kPoints] = {
    0.0191097, 0.084736, 0.204492, 0.314679, 0.383734, 0.370702, 0.302273, 0.195618,
    0.080507, 0.016172, 0.003816, 0.037465, 0.117749, 0.236491, 0.376772, 0.529826,
    0.705224, 0.878655, 1.014160, 1.118520, 1.123990, 1.030480, 0.856297, 0.647467,
    0.431567, 0.268329, 0.152568, 0.0812606, 0.0408508, 0.0199413, 0.00957688};

constexpr double kY10[kPoints] = {
    0.0020044, 0.008756, 0.021391, 0.038676, 0.062077, 0.089456, 0.128201, 0.185190,
    0.253589, 0.339133, 0.460777, 0.606741, 0.761757, 0.875211, 0.961988, 0.991761,
    0.997340, 0.955552, 0.868934, 0.777405, 0.658341, 0.527963, 0.398057, 0.283493,
    0.179828, 0.107633, 0.060281, 0.0318004, 0.0159051, 0.0077488, 0.00373774};

constexpr double kZ10[kPoints] = {
    0.0860109, 0.389366, 0.972542, 1.553480, 1.967280, 1.994800, 1.745370, 1.317560,
    0.772125, 0.415254, 0.218502, 0.112044, 0.060709, 0.030451, 0.013676, 0.003988,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Normalisation so that a perfect reflecting diffuser has Y = 100.
double Normaliser()
{
    double sum = 0;
    for (int i = 0; i < kPoints; ++i)
        sum += kD65[i] * kY10[i];
    return 100.0 / sum;
}

double LabCompand(double t)
{
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

}  // namespace

Xyz TristimulusD65_10(const float* reflectancePercent)
{
    Xyz xyz{0, 0, 0};
    for (int i = 0; i < kPoints; ++i) {
        double r = reflectancePercent[i] / 100.0;
        xyz.X += r * kD65[i] * kX10[i];
        xyz.Y += r * kD65[i] * kY10[i];
        xyz.Z += r * kD65[i] * kZ10[i];
    }
    double k = Normaliser();
    return {xyz.X * k, xyz.Y * k, xyz.Z * k};
}

Xyz WhitePointD65_10()
{
    float perfect[kPoints];
    for (float& v : perfect)
        v = 100.0f;
    return TristimulusD65_10(perfect);
}

Lab XyzToLab(const Xyz& xyz, const Xyz& white)
{
    double fx = LabCompand(xyz.X / white.X);
    double fy = LabCompand(xyz.Y / white.Y);
    double fz = LabCompand(xyz.Z / white.Z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Lab LabD65_10(const float* reflectancePercent)
{
    return XyzToLab(TristimulusD65_10(reflectancePercent), WhitePointD65_10());
}

}  // namespace colorimetry
