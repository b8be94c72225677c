// The optical getters: the parameter record always, the host's status window when given.
#include <gtest/gtest.h>

#include "Corvane32.h"
#include "module/module_records.h"
#include "scripted_library.h"

#include <string>
#include <vector>

namespace {
// A host status window with the controls the getters write.
class StatusWindow {
public:
    // The STATIC parent gets twelve child STATICs with the control ids the getters write to. No
    // window is shown, so Visible checks only the style bit.
    StatusWindow()
    {
        window_ = CreateWindowA("STATIC", "status", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr,
                                nullptr, nullptr, nullptr);
        for (int id : {22088, 22089, 22095, 22100, 22101, 22103, 22104, 22117, 22119, 22120, 22121, 22126})
            CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, window_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    ~StatusWindow() { DestroyWindow(window_); }
    HWND Handle() const { return window_; }
    std::string Text(int id) const
    {
        char text[128] = {0};
        GetDlgItemTextA(window_, id, text, sizeof text);
        return text;
    }
    // Only the WS_VISIBLE style bit is read, so this is true for a control marked visible even
    // while its parent is hidden.
    bool Visible(int id) const { return (GetWindowLongA(GetDlgItem(window_, id), GWL_STYLE) & WS_VISIBLE) != 0; }

private:
    HWND window_;
};
} // namespace

TEST(OpticalGetters, WriteTheRecordAndTheStatusWindow)
{
    // Each case gives the device settings and catalog, the codes expected in SpectroParamsCurrent,
    // and the texts expected in the status window.
    struct {
        int aperture, specular, uv;
        const char* catalog;
        char apertureCode, specularCode;
        uint8_t uvPercent;
        const char *apertureText, *specularText, *uvText, *cutOffText, *specularSwitch;
    } cases[] = {
        {0, 0, 0, "1234", 'X', 'E', 0, "XLAV", "EXCL.", "EXC", "NONE", "EXC"},
        {1, 1, 1, "7070", 'L', 'I', 100, "LAV", "INCL.", "INC", "FL.400", "INC"},
        {2, 1, 1, "1234", 'M', 'I', 100, "MAV", "INCL.", "INC", "FL.400", "EXC"},
        {2, 5, 1, "7070", 'M', ' ', 100, "MAV", "????.", "INC", "FL.400", "INC"},
    };
    for (const auto& c : cases) {
        ConnectedDriver driver("USB0", c.catalog);
        StatusWindow status;
        // Pointing hTargetWindow at the status window makes spSetSpectroParams fill both the
        // record and the window.
        hTargetWindow = status.Handle();
        driver.Device().nApertureSize = c.aperture;
        driver.Device().nSpecular = c.specular;
        driver.Device().nUVMode = c.uv;
        // The record is reset for each case so that no code is left over from the previous case.
        SpectroParamsCurrent = InitialSpectroParams();
        spSetSpectroParams();
        EXPECT_EQ(c.apertureCode, SpectroParamsCurrent.apertureCode);
        EXPECT_EQ(c.apertureCode, SpectroParamsCurrent.apertureCode2);
        EXPECT_EQ(c.specularCode, SpectroParamsCurrent.specularCode);
        EXPECT_EQ(c.uvPercent, SpectroParamsCurrent.uvPercent);
        EXPECT_EQ(0, SpectroParamsCurrent.cutOffCode);
        EXPECT_EQ(1, SpectroParamsCurrent.energyCode);
        EXPECT_EQ("Aperture:", status.Text(22095));
        EXPECT_TRUE(status.Visible(22119));
        EXPECT_EQ(c.apertureText, status.Text(22120));
        EXPECT_EQ("Aperture", status.Text(22121));
        // In these cases control 22126 follows the catalog, not nSpecular: "7070" shows INC and
        // "1234" shows EXC.
        EXPECT_EQ(c.specularSwitch, status.Text(22126));
        EXPECT_EQ("Specular:", status.Text(22101));
        EXPECT_EQ(c.specularText, status.Text(22100));
        EXPECT_EQ(c.uvText, status.Text(22117));
        EXPECT_EQ("Cut-off:", status.Text(22089));
        EXPECT_EQ(c.cutOffText, status.Text(22088));
        EXPECT_EQ("Flashes:", status.Text(22104));
        EXPECT_EQ("1", status.Text(22103));
    }
}

TEST(OpticalGetters, WithoutAStatusWindowTheRecordIsStillUpdated)
{
    ConnectedDriver driver;
    driver.Device().nApertureSize = 1;
    driver.Device().nSpecular = 1;
    driver.Device().nUVMode = 0;
    SpectroParamsCurrent = InitialSpectroParams();
    // Each getter returns the code it writes into the record.
    EXPECT_EQ('L', spGetSpot());
    EXPECT_EQ('I', spGetSpecular());
    EXPECT_EQ(0, spGetUVFilter());
    EXPECT_EQ(0, spGetCutOff());
    EXPECT_EQ(1, spGetEnergy());
    EXPECT_EQ('L', SpectroParamsCurrent.apertureCode);
    EXPECT_EQ('I', SpectroParamsCurrent.specularCode);
    EXPECT_EQ(0, SpectroParamsCurrent.uvPercent);
}

TEST(OpticalGetters, UndefinedApertureLeavesTheRecord)
{
    ConnectedDriver driver;
    driver.Device().nApertureSize = 7;
    SpectroParamsCurrent = InitialSpectroParams();
    // Aperture 7 still returns 'S'.
    EXPECT_EQ('S', spGetSpot());
    driver.Device().nUVMode = 3;
    SpectroParamsCurrent.cutOffCode = 9;
    // UV mode 3 returns 3 but leaves the cutOffCode of 9 that was set before.
    EXPECT_EQ(3, spGetCutOff());
    EXPECT_EQ(9, SpectroParamsCurrent.cutOffCode);
}
