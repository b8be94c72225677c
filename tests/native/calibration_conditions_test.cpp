// The calibration conditions dialog's decisions and texts: the choice it opens on, the
// controls it shows, the mode clicks, the interval it takes, what Calibrate changes, the
// conditions and time of the last calibration; and the carousel's wait.
#include <gtest/gtest.h>

#include "core/calibration/calibrated_conditions.h"
#include "core/calibration/conditions_choice.h"
#include "core/instrument/carousel_wait.h"
#include "resources/resource_ids.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

// The dialog opens on the driver's conditions. In reflectance (measMode 0) only the low byte of
// specular is kept, so 0x101 opens as 1 and 0x100 as 0, and 2 passes through. Either transmission
// mode opens with specular 1. Aperture, measMode and uvMode are copied as they are.
TEST(CalibrationChoice, OpensOnTheDriversConditionsWithTransmissionIncluded)
{
    struct { CalibrationConditions current; int32_t specular; } cases[] = {
        {{0, 0, 2, 1}, 0},
        {{1, 0, 2, 1}, 1},
        {{0x101, 0, 2, 1}, 1},   // the specular choice is a byte
        {{0x100, 0, 2, 1}, 0},
        {{2, 0, 2, 1}, 2},       // no radio shows it
        {{0, 1, 2, 1}, 1},       // total transmission
        {{0, 2, 0, 0}, 1},       // regular transmission
    };
    for (const auto& c : cases) {
        CalibrationConditions choice = CalibrationChoiceAtStart(c.current);
        EXPECT_EQ(c.specular, choice.specular) << c.current.specular << "/" << c.current.measMode;
        EXPECT_EQ(c.current.measMode, choice.measMode);
        EXPECT_EQ(c.current.aperture, choice.aperture);
        EXPECT_EQ(c.current.uvMode, choice.uvMode);
    }
}

TEST(CalibrationChoice, WhatTheDialogShows)
{
    // Both id lists are sorted before the comparison, so the order in which the arrays list their
    // controls does not matter.
    std::vector<int> hidden(std::begin(kCalibrationHiddenAtStart), std::end(kCalibrationHiddenAtStart));
    std::sort(hidden.begin(), hidden.end());
    EXPECT_EQ((std::vector<int>{23147, 23150, 23159, 23381, 23382, 23704, 23705, 23706, 23709, 23710, 23713, 23778,
                                23780}),
              hidden);
    std::vector<int> specular(std::begin(kCalibrationSpecularGroup), std::end(kCalibrationSpecularGroup));
    std::sort(specular.begin(), specular.end());
    EXPECT_EQ((std::vector<int>{23711, 23712, 23715}), specular);
    // The specular radios are shown only on the d/8 geometry, never on 45/0.
    EXPECT_FALSE(CalibrationSpecularShown(true)) << "45/0";
    EXPECT_TRUE(CalibrationSpecularShown(false)) << "d/8";
}

// A mode click edits the choice in place and says what the dialog must do. Returning to
// reflectance from transmission shows the excluded option again but keeps specular 1. Either
// transmission mode sets specular 1 and allows the included option only. An id that is not a mode
// radio changes nothing.
TEST(CalibrationChoice, ModeClicks)
{
    struct {
        const char* what;
        CalibrationConditions before;
        int id;
        ModeClick click;
        CalibrationConditions after;
    } cases[] = {
        {"reflectance from total transmission", {1, 1, 2, 1}, IDC_MODE_REFLECTANCE, ModeClick::ShowExcluded, {1, 0, 2, 1}},
        {"reflectance again", {0, 0, 2, 1}, IDC_MODE_REFLECTANCE, ModeClick::None, {0, 0, 2, 1}},
        {"total transmission", {0, 0, 2, 1}, IDC_MODE_TOTAL_TRANSMISSION, ModeClick::IncludedOnly, {1, 1, 2, 1}},
        {"regular transmission", {0, 1, 2, 1}, IDC_MODE_REGULAR_TRANSMISSION, ModeClick::IncludedOnly, {1, 2, 2, 1}},
        {"not a mode radio", {0, 1, 2, 1}, IDC_SPECULAR_EXCLUDED, ModeClick::None, {0, 1, 2, 1}},
    };
    for (const auto& c : cases) {
        CalibrationConditions choice = c.before;
        EXPECT_EQ(c.click, ChooseCalibrationMode(c.id, choice)) << c.what;
        EXPECT_EQ(c.after.specular, choice.specular) << c.what;
        EXPECT_EQ(c.after.measMode, choice.measMode) << c.what;
    }
}

// Hours from 1 to 32 are taken with no error. Below 1 gives IDS_NUMBER_ABOVE_0 and above 32 gives
// IDS_NUMBER_BELOW_32, including at the extremes of int32_t.
TEST(CalibrationChoice, IntervalFromOneToThirtyTwoHours)
{
    struct { int32_t hours; int error; } cases[] = {
        {INT32_MIN, IDS_NUMBER_ABOVE_0}, {-5, IDS_NUMBER_ABOVE_0}, {0, IDS_NUMBER_ABOVE_0}, {1, 0}, {8, 0},
        {32, 0}, {33, IDS_NUMBER_BELOW_32}, {1000, IDS_NUMBER_BELOW_32}, {INT32_MAX, IDS_NUMBER_BELOW_32},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.error, CalibrationIntervalError(c.hours)) << c.hours;
    EXPECT_EQ(8, kCalibrationIntervalReplacement);
}

// ChangeOfConditions says whether the specular setting, the measuring conditions (aperture, UV or
// mode), or both differ. StoredSpecular gives the value to keep from the choice.
TEST(CalibrationChoice, WhatCalibrateChanges)
{
    struct {
        const char* what;
        CalibrationConditions current, choice;
        bool specular, measuring;
        int32_t stored;
    } cases[] = {
        {"nothing", {0, 0, 2, 1}, {0, 0, 2, 1}, false, false, 0},
        {"specular included", {0, 0, 2, 1}, {1, 0, 2, 1}, true, false, 1},
        {"specular excluded", {1, 0, 2, 1}, {0, 0, 2, 1}, true, false, 0},
        {"the high byte is not kept", {0x101, 0, 2, 1}, {1, 0, 2, 1}, true, false, 1},
        {"aperture", {0, 0, 0, 1}, {0, 0, 2, 1}, false, true, 0},
        {"UV", {0, 0, 2, 1}, {0, 0, 2, 0}, false, true, 0},
        {"transmission includes the specular component", {0, 0, 2, 1}, {1, 2, 2, 1}, true, true, 1},
    };
    // Current 0x101 against choice 1 counts as a specular change, so the whole value is compared,
    // not its low byte.
    for (const auto& c : cases) {
        ConditionsChange change = ChangeOfConditions(c.current, c.choice);
        EXPECT_EQ(c.specular, change.specular) << c.what;
        EXPECT_EQ(c.measuring, change.measuring) << c.what;
        EXPECT_EQ(c.stored, StoredSpecular(c.choice)) << c.what;
    }
}

// UV 0 gives UVEXC and any other value UVINC. A plate of at least 2.0 gives XL, at least 0.9 LAV,
// and anything less, negative included, MAV. SCI needs a non-zero specular value on d/8; 45/0
// always gives SCE.
TEST(CalibratedConditions, UvApertureAndSpecular)
{
    struct {
        bool geometry45;
        int32_t specular;
        double plate;
        int32_t uv;
        const char* text;
    } cases[] = {
        {false, 1, 0.0, 0, "UVEXC  MAV  SCI"},
        {true, 1, 0.0, 0, "UVEXC  MAV  SCE"},   // no specular component on 45/0
        {false, 0, 0.9, 1, "UVINC  LAV  SCE"},
        {false, 0, 0.8999, 1, "UVINC  MAV  SCE"},
        {false, 1, 2.0, 2, "UVINC  XL  SCI"},
        {false, 1, 1.9999, 1, "UVINC  LAV  SCI"},
        {true, 0, -1.0, 1, "UVINC  MAV  SCE"},
        {false, 0x100, 5.0, 0, "UVEXC  XL  SCI"},   // any non-zero specular mode is included
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, CalibratedConditionsText(c.geometry45, c.specular, c.plate, c.uv))
            << c.geometry45 << " " << c.specular << " " << c.plate << " " << c.uv;
}

TEST(CalibratedConditions, TimeTextIsCutAfterTheMinutes)
{
    // Only the first 16 characters are kept, which ends the asctime-style text after the minutes;
    // a shorter text is kept whole.
    EXPECT_EQ("Fri Dec 04 09:58", CutTimeText("Fri Dec 04 09:58:12 2020\n"));
    EXPECT_EQ("short", CutTimeText("short"));
    EXPECT_EQ("", CutTimeText(nullptr)) << "no text from the C library";

    // The zone is fixed to UTC so that the local-time text does not depend on the machine's zone.
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ("Tue Nov 14 22:13", CalibrationTimeText(1700000000));
    // Zero, a negative time, or a time with no calendar date gives an empty text.
    EXPECT_EQ("", CalibrationTimeText(0)) << "never calibrated";
    EXPECT_EQ("", CalibrationTimeText(-1));
    EXPECT_EQ("", CalibrationTimeText(INT64_MAX)) << "no calendar time: no text, no crash";
}

// The carousel setting is clamped to 0 through 10000 ms; values inside the range are taken
// unchanged.
TEST(CarouselWait, ClampedToNoneOrTenSeconds)
{
    struct { int32_t setting; uint32_t wait; } cases[] = {
        {INT32_MIN, 0}, {-1, 0}, {0, 0}, {1, 1}, {1500, 1500}, {10000, 10000}, {10001, 10000}, {INT32_MAX, 10000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.wait, CarouselMoveWaitMs(c.setting)) << c.setting;
}
