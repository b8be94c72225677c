/*
 * Checks the colorimetry functions against known values: the D65 10-degree white point, the
 * lightness of flat grey spectra together with a* and b* of zero, and the sign of a* and b* for
 * spectra weighted toward long or short wavelengths. Each spectrum is a plain array of kPoints
 * percentages, and LabD65_10 turns it into L*, a*, b*.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "colorimetry.h"

namespace {

// Fills every one of the kPoints entries with the same percentage, giving a spectrum with no hue.
void Flat(float* spectrum, float percent)
{
    for (int i = 0; i < colorimetry::kPoints; ++i)
        spectrum[i] = percent;
}

TEST(Colorimetry, WhitePointMatchesPublishedD65TenDegree)
{
    colorimetry::Xyz w = colorimetry::WhitePointD65_10();
    EXPECT_NEAR(w.X, 94.81, 0.05);
    EXPECT_NEAR(w.Y, 100.0, 1e-9);
    EXPECT_NEAR(w.Z, 107.32, 0.05);
}

// One grey level: the flat reflectance in percent and the L* it must give.
struct NeutralCase { float percent; double L; };

// Lets gtest name each parameter by its percentage instead of dumping raw bytes.
void PrintTo(const NeutralCase& c, std::ostream* os) { *os << c.percent << " %"; }

// L* of a neutral grey follows from Y alone: 116 (Y/100)^(1/3) - 16 above the
// linear segment, 903.3 Y/100 below it.
class NeutralGrey : public testing::TestWithParam<NeutralCase> {};

TEST_P(NeutralGrey, HasExpectedLightnessAndNoHue)
{
    float spectrum[colorimetry::kPoints];
    Flat(spectrum, GetParam().percent);
    colorimetry::Lab lab = colorimetry::LabD65_10(spectrum);
    EXPECT_NEAR(lab.L, GetParam().L, 0.005);
    EXPECT_NEAR(lab.a, 0.0, 1e-6);
    EXPECT_NEAR(lab.b, 0.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Greys, NeutralGrey, testing::Values(
    NeutralCase{100.0f, 100.0},
    NeutralCase{50.0f, 76.0693},
    NeutralCase{18.0f, 49.4961},
    NeutralCase{0.5f, 4.5166},
    NeutralCase{0.0f, 0.0}));

TEST(Colorimetry, LongWavelengthSpectrumIsRedAndShortIsBlue)
{
    float red[colorimetry::kPoints];
    float blue[colorimetry::kPoints];
    for (int i = 0; i < colorimetry::kPoints; ++i) {
        // Index i stands for 400 + 10 i nm, so index 20 is 600 nm and index 6 is 460 nm.
        red[i] = i >= 20 ? 80.0f : 5.0f;    // 600 nm and above
        blue[i] = i <= 6 ? 60.0f : 5.0f;    // 460 nm and below
    }
    colorimetry::Lab r = colorimetry::LabD65_10(red);
    colorimetry::Lab b = colorimetry::LabD65_10(blue);
    EXPECT_GT(r.a, 40.0);
    EXPECT_GT(r.b, 20.0);
    EXPECT_LT(b.b, -30.0);
}

}  // namespace
