// A change of the measuring conditions as the driver object keeps it: the calibration is
// marked needed and the time in force forgotten; on a d/8 instrument the settings file
// forgets the time of either specular mode as well.
#include <gtest/gtest.h>

#include "core/text_copy.h"
#include "instrument/corvane.h"
#include "module/module_records.h"
#include "support/scratch_folder.h"

#include <windows.h>

#include <string>

namespace {
constexpr int64_t kEarlier = 1700000000 - 3600;

class ConditionChange : public ::testing::Test {
protected:
    void SetUp() override { saved_ = calibrationValidity; }
    void TearDown() override { calibrationValidity = saved_; }

    // A driver object of this geometry whose settings file keeps both modes' times.
    void UseSettingsFileOf(Corvane& device, const char* catalog) const
    {
        CopyText(device.szCatalogNumber, catalog);
        CopyText(device.szSettingsFile, File().c_str());
        CopyText(device.szSettingsSection, "CONFIG");
        for (const char* key : {"CalibTime_EXC", "CalibTime_INC", "CalibTime"})
            WritePrivateProfileStringA("CONFIG", key, std::to_string(kEarlier).c_str(), File().c_str());
    }
    int Stored(const char* key) const { return GetPrivateProfileIntA("CONFIG", key, -1, File().c_str()); }
    std::string File() const { return folder_ / "Corvane32_T.CAL"; }

    ScratchFolder folder_{"condition-change"};

private:
    CalibrationValidity saved_;
};
} // namespace

TEST_F(ConditionChange, ANewValueMarksAndForgetsTheCalibrationTime)
{
    struct { int32_t before, value; bool markedBefore; bool changed; int64_t timeAfter; bool markedAfter; } cases[] = {
        {1, 0, false, true, 0, true},
        {0, 1, false, true, 0, true},
        {1, 1, false, false, kEarlier, false},
        {1, 1, true, false, kEarlier, true},    // an earlier mark stays
        {2, 0, true, true, 0, true},
    };
    for (const auto& c : cases) {
        Corvane device{Corvane::DefaultsOnly{}};
        calibrationValidity.Clear();
        if (c.markedBefore)
            calibrationValidity.MarkNeeded();
        device.tCalibTime = kEarlier;
        int32_t field = c.before;
        EXPECT_EQ(c.changed, device.ChangeCondition(field, c.value)) << c.before << "->" << c.value;
        EXPECT_EQ(c.value, field);
        EXPECT_EQ(c.timeAfter, device.tCalibTime) << c.before << "->" << c.value;
        EXPECT_EQ(c.markedAfter, calibrationValidity.NeedsCalibration()) << c.before << "->" << c.value;
    }
}

// Either specular mode's calibration was made under the old conditions: switching modes
// afterwards must not bring one of them back.
TEST_F(ConditionChange, OnAD8InstrumentTheSettingsFileForgetsBothModesTimes)
{
    struct { const char* what; const char* catalog; bool change; int exc, inc, single; } cases[] = {
        {"d/8, changed", "6834", true, 0, 0, int(kEarlier)},
        {"d/8, unchanged", "6834", false, int(kEarlier), int(kEarlier), int(kEarlier)},
        {"45/0: its one time goes with the next settings write", "1234", true, int(kEarlier), int(kEarlier),
         int(kEarlier)},
    };
    for (const auto& c : cases) {
        Corvane device{Corvane::DefaultsOnly{}};
        UseSettingsFileOf(device, c.catalog);
        device.tCalibTime = kEarlier;
        int32_t uvMode = 1;
        device.ChangeCondition(uvMode, c.change ? 0 : 1);
        EXPECT_EQ(c.exc, Stored("CalibTime_EXC")) << c.what;
        EXPECT_EQ(c.inc, Stored("CalibTime_INC")) << c.what;
        EXPECT_EQ(c.single, Stored("CalibTime")) << c.what;
        EXPECT_EQ(c.change ? 0 : kEarlier, device.tCalibTime) << c.what;
    }
}
