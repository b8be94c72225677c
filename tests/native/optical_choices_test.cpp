// The decisions behind the optical setters and the option dialogs: what a change does to the
// calibration state, which radio shows a setting, what a click and an Ok choose.
#include <gtest/gtest.h>

#include "core/optics/aperture_choice.h"
#include "core/optics/sci_sce_choice.h"
#include "core/optics/sci_sce_switch.h"
#include "core/optics/uv_choice.h"
#include "resources/resource_ids.h"

#include <cstdint>

namespace {
// A fixed clock handed to SwitchSpecular, so that the expiry cases do not depend on the real time.
constexpr int64_t kNow = 1700000000;
constexpr int64_t kEarlier = kNow - 3600;   // one hour ago
constexpr int kOkButton = 1;               // IDOK
}

TEST(SpecularSwitch, TheStoredTimeOfTheNewModeComesBackAndDecides)
{
    // Each case gives the mode switched from and to, and the calibration time stored for the
    // target mode. It also says whether calibration was already marked as needed, and what mode,
    // time and mark are expected afterwards.
    struct {
        const char* what;
        int32_t from, to;
        int64_t stored;
        bool markedBefore;
        int32_t specularAfter;
        int64_t timeAfter;
        bool markedAfter;
    } cases[] = {
        {"to a mode calibrated an hour ago", 0, 1, kEarlier, false, 1, kEarlier, false},
        {"to a mode never calibrated", 0, 1, 0, false, 1, 0, true},
        {"to a mode whose calibration expires this second", 1, 0, kNow - 8 * 3600, false, 0, kNow - 8 * 3600, true},
        {"to a mode with a second left", 1, 0, kNow - 8 * 3600 + 1, false, 0, kNow - 8 * 3600 + 1, false},
        {"a valid mode keeps an earlier mark", 0, 1, kEarlier, true, 1, kEarlier, true},
        {"the same mode changes nothing", 1, 1, 0, false, 1, kNow - 60, false},
        {"the same mode keeps its mark", 0, 0, kEarlier, true, 0, kNow - 60, true},
    };
    for (const auto& c : cases) {
        // A fresh validity starts unmarked; the cases with markedBefore mark it before the switch.
        CalibrationValidity validity;
        if (c.markedBefore)
            validity.MarkNeeded();
        // The current mode carries kNow - 60 as its own calibration time, and 8 is the validity
        // span that the cases count as 8 * 3600 seconds. A stored time exactly 8 hours old marks
        // calibration as needed, and one second younger does not. A stored 0 also marks it. A
        // valid target never clears an earlier mark, and switching to the same mode keeps kNow -
        // 60 and leaves the mark as it was.
        SpecularMode after = SwitchSpecular(validity, SpecularMode{c.from, kNow - 60}, c.to, c.stored, 8, kNow);
        EXPECT_EQ(c.specularAfter, after.specular) << c.what;
        EXPECT_EQ(c.timeAfter, after.calibTime) << c.what;
        EXPECT_EQ(c.markedAfter, validity.NeedsCalibration()) << c.what;
    }
}

TEST(UvChoice, OnlyTheFourHundredFilterWithNoneOrAllUv)
{
    // Only a cut-off of 0 with UV at exactly 0 or exactly 100 percent is available; 0 maps to
    // kUvExcluded and 100 maps to kUvIncluded. Any other cut-off, and any UV value in between such
    // as 99.9, is refused.
    struct { int cutoff; float uv; bool available; int32_t mode; } cases[] = {
        {0, 0.0f, true, kUvExcluded},
        {0, 100.0f, true, kUvIncluded},
        {40, 0.0f, false, 7},
        {80, 0.0f, false, 7},
        {0, 50.0f, false, 7},
        {0, 99.9f, false, 7},
        {-1, 100.0f, false, 7},
    };
    for (const auto& c : cases) {
        // A sentinel value: the cases expect it to stay 7 whenever the request is refused, so a
        // refusal must not write the mode.
        int32_t mode = 7;
        EXPECT_EQ(c.available, UvModeForRequest(c.cutoff, c.uv, &mode)) << c.cutoff << " nm, " << c.uv << " %";
        EXPECT_EQ(c.mode, mode) << c.cutoff << " nm, " << c.uv << " %";
    }
}

TEST(UvChoice, RadiosShowAndChooseTheMode)
{
    EXPECT_EQ(IDC_UV_INCLUDED, UvRadioFor(1));
    EXPECT_EQ(IDC_UV_EXCLUDED, UvRadioFor(0));
    // Only 1 selects the included radio; 0, 2 and any other value select the excluded one.
    EXPECT_EQ(IDC_UV_EXCLUDED, UvRadioFor(2)) << "anything but included shows the filter";
    // UvChoiceFromRadios gives "included" precedence: if both radios are checked the result is 1.
    // Excluded alone gives 0. With neither checked, the starting mode comes back unchanged.
    struct { int32_t start; bool excluded, included; int32_t choice; } cases[] = {
        {1, true, false, 0}, {0, false, true, 1}, {1, false, false, 1}, {0, false, false, 0}, {0, true, true, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.choice, UvChoiceFromRadios(c.start, c.excluded, c.included))
            << c.start << c.excluded << c.included;
}

TEST(ApertureChoice, RadiosOfTheApertureAndTheMode)
{
    // The values 0, 1 and 2 each pick one aperture radio and one mode radio. Values outside that
    // range give 0, meaning no radio.
    struct { int32_t value; int aperture; int mode; } cases[] = {
        {0, IDC_APERTURE_XLAV, IDC_MODE_REFLECTANCE},
        {1, IDC_APERTURE_LAV, IDC_MODE_TOTAL_TRANSMISSION},
        {2, IDC_APERTURE_MAV, IDC_MODE_REGULAR_TRANSMISSION},
        {3, 0, 0},
        {-1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.aperture, ApertureRadioFor(c.value)) << c.value;
        EXPECT_EQ(c.mode, ModeRadioFor(c.value)) << c.value;
    }
    // Each aperture radio's offsetPlain, added to 23000, gives the id of its plate warning string.
    // Only the MAV radio is shown.
    struct { int id; int32_t aperture; int warning; bool shown; } radios[] = {
        {IDC_APERTURE_XLAV, 0, IDS_SET_XLAV_PLATE, false},
        {IDC_APERTURE_LAV, 1, IDS_SET_LAV_PLATE, false},
        {IDC_APERTURE_MAV, 2, IDS_SET_MAV_PLATE, true},
    };
    for (const auto& r : radios) {
        const ApertureRadio* radio = ApertureRadioWithId(r.id);
        ASSERT_NE(nullptr, radio) << r.id;
        EXPECT_EQ(r.aperture, radio->aperture);
        EXPECT_EQ(r.warning, 23000 + radio->offsetPlain);
        EXPECT_EQ(r.shown, ApertureRadioShown(r.id));
    }
    // Ids that belong to no aperture radio give nullptr, and the Ok button is one of them.
    EXPECT_EQ(nullptr, ApertureRadioWithId(kOkButton));
    EXPECT_EQ(nullptr, ApertureRadioWithId(23148));
}

TEST(ApertureChoice, OutsideReflectanceTheSpecularComponentIsIncluded)
{
    // The fields are aperture, measurement mode and specular mode. At start, mode 0 keeps the
    // stored specular value, while modes 1 and 2 force specular to 1.
    EXPECT_EQ((SpotSettings{2, 0, 0}), SpotChoiceAtStart({2, 0, 0}));
    EXPECT_EQ((SpotSettings{0, 1, 1}), SpotChoiceAtStart({0, 1, 0}));
    EXPECT_EQ((SpotSettings{1, 2, 1}), SpotChoiceAtStart({1, 2, 0}));

    SpotSettings choice{2, 0, 0};
    // Choosing a transmission mode sets the mode and also sets specular to 1.
    EXPECT_TRUE(ChooseModeRadio(IDC_MODE_TOTAL_TRANSMISSION, choice));
    EXPECT_EQ((SpotSettings{2, 1, 1}), choice);
    // Choosing reflectance changes only the mode, so the specular value chosen earlier stays.
    EXPECT_TRUE(ChooseModeRadio(IDC_MODE_REFLECTANCE, choice));
    EXPECT_EQ((SpotSettings{2, 0, 1}), choice) << "back in reflectance the choice keeps its specular mode";
    // An id that is not a mode radio returns false and leaves the choice untouched.
    EXPECT_FALSE(ChooseModeRadio(IDC_APERTURE_MAV, choice));
    EXPECT_EQ((SpotSettings{2, 0, 1}), choice);
}

TEST(ApertureChoice, OkTakesTheSpecularModeOnlyOutsideReflectance)
{
    // Ok takes the aperture and mode from the choice, but takes specular from the choice only when
    // the chosen mode is not 0. Otherwise specular comes from the current settings, so {2,0,1}
    // chosen over {0,0,0} ends as {2,0,0}.
    struct { SpotSettings current, choice, after; } cases[] = {
        {{0, 0, 0}, {2, 0, 1}, {2, 0, 0}},   // reflectance: the specular mode stays
        {{2, 1, 0}, {2, 1, 1}, {2, 1, 1}},   // transmission: included
        {{2, 0, 0}, {2, 2, 1}, {2, 2, 1}},
        {{2, 0, 1}, {2, 0, 1}, {2, 0, 1}},   // nothing changes
    };
    for (const auto& c : cases) {
        SpotSettings after = SpotSettingsAfterOk(c.current, c.choice);
        EXPECT_EQ(c.after, after) << c.choice.aperture << c.choice.measMode << c.choice.specular;
    }
}

TEST(SpecularChoice, RadiosFollowTheLowByte)
{
    // Only the low byte decides the radio: 0x100 shows excluded and 0x101 shows included. The
    // value 2, and -1 with its low byte 0xFF, give no radio.
    struct { int32_t specular; int radio; } cases[] = {
        {0, IDC_SPECULAR_EXCLUDED}, {1, IDC_SPECULAR_INCLUDED}, {0x100, IDC_SPECULAR_EXCLUDED},
        {0x101, IDC_SPECULAR_INCLUDED}, {2, 0}, {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.radio, SpecularRadioFor(c.specular)) << c.specular;
    // Starting at 7 shows the radio overwrites the choice.
    int32_t choice = 7;
    EXPECT_TRUE(ChooseSpecularRadio(IDC_SPECULAR_INCLUDED, &choice));
    EXPECT_EQ(1, choice);
    EXPECT_TRUE(ChooseSpecularRadio(IDC_SPECULAR_EXCLUDED, &choice));
    EXPECT_EQ(0, choice);
    // The Ok button is not a specular radio: the call returns false and the 0 chosen before stays.
    EXPECT_FALSE(ChooseSpecularRadio(kOkButton, &choice));
    EXPECT_EQ(0, choice);
}
