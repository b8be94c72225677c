// The control report printed from dialog 26010's Print button, read back from the spooled
// PostScript.
#include <gtest/gtest.h>

#include "default_printer.h"
#include "instrument/corvane.h"
#include "module/module_records.h"
#include "resource_ids.h"
#include "spool_capture.h"
#include "support/dialog_steps.h"
#include "support/operator_robot.h"
#include "support/white_tile.h"
#include "ui/control_measurement_dialog.h"
#include "ui/print/print_module.h"
#include "support/resource_module.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const int64_t kCalibTime = 1796389500;   // 4 December 2026, 13:05 UTC

class ControlReportPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedParams_ = SpectroParamsCurrent;
        std::copy(std::begin(fReflectance), std::end(fReflectance), savedReflectance_);
        device_.reset(new Corvane(Corvane::DefaultsOnly{}));
        std::strcpy(device_->szDeviceSerialNumber, "CV-20417");
        device_->tCalibTime = kCalibTime;
        for (size_t k = 0; k < certified_.size(); ++k)
            device_->fAbsWhiteSE[k] = std::stof(certified_[k]);
        std::fill(std::begin(device_->fAbsWhiteSI), std::end(device_->fAbsWhiteSI), 50.0f);
        pInstrument = device_.get();
        std::vector<float> white = WhiteTileReflectance();
        std::copy(white.begin(), white.end(), fReflectance);
        SpectroParamsCurrent.apertureCode = 'S';
        SpectroParamsCurrent.specularCode = 'E';
        SpectroParamsCurrent.cutOffCode = 40;
    }
    void TearDown() override
    {
        pInstrument = nullptr;
        std::copy(std::begin(savedReflectance_), std::end(savedReflectance_), fReflectance);
        SpectroParamsCurrent = savedParams_;
    }

    // Presses Print on dialog 26010; the dialog's result.
    INT_PTR PressPrint()
    {
        robot_.Expect(RobotAnswer::Press("Print"));
        return RunControlMeasurementDialog(nullptr);
    }

    TestProgramResources resources_;
    SpectroParams savedParams_ = {};
    float savedReflectance_[148] = {};
    std::unique_ptr<Corvane> device_;
    // The sample tile's certificate: 40 values from 360 nm.
    const std::vector<std::string> certified_ = CertificateColumns(std::string(CORVANE_TEST_DATA_DIR) + "\\whitese.dat");
    OperatorRobot robot_;
};

// The calibration time as the report writes it, from the system's own time conversion.
std::string CalibrationTimeText()
{
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>(kCalibTime) * 10000000ULL + 116444736000000000ULL;
    FILETIME utc = {ticks.LowPart, ticks.HighPart};
    SYSTEMTIME universal, local;
    FileTimeToSystemTime(&utc, &universal);
    SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
    int hour = local.wHour > 12 ? local.wHour - 12 : local.wHour;
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d at %02d:%02d %s", local.wDay, local.wMonth, local.wYear % 100,
                  hour, local.wMinute, local.wHour >= 12 ? "PM" : "AM");
    return text;
}

std::string Decimals3(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

bool Contains(const std::string& page, const std::string& text)
{
    return page.find(text) != std::string::npos;
}

} // namespace

// The printed report, checked line by line; with CORVANE_PICTURES_DIR set its PostScript is
// kept there for scripts/pictures.
class ReportPictures : public ControlReportPrint {};

TEST_F(ReportPictures, ControlReport)
{
    SpoolCapture spool("report");
    EXPECT_EQ(0, PressPrint());
    EXPECT_EQ(1u, robot_.WindowCount());   // the dialog, and no message
    std::vector<std::string> pages = spool.Pages();
    ASSERT_EQ(1u, pages.size());
    const std::string& page = pages[0];

    EXPECT_EQ((std::vector<std::string>{"CONTROL", "MEASUREMENT"}), LineStartingWith(page, {"CONTROL"}));
    EXPECT_TRUE(Contains(page, "Instrument and Serial No.:"));
    EXPECT_EQ((std::vector<std::string>{"Corvane32", "KVX-Velmont", "CV-20417"}), LineStartingWith(page, {"Corvane32"}));
    EXPECT_TRUE(Contains(page, "Calibration time:"));
    EXPECT_TRUE(Contains(page, CalibrationTimeText())) << CalibrationTimeText() << "\n" << page;
    EXPECT_TRUE(Contains(page, "Calibration condition:"));
    EXPECT_EQ((std::vector<std::string>{"UV", "%", ":", "100"}), LineStartingWith(page, {"UV"}));
    EXPECT_EQ((std::vector<std::string>{"Aperture:", "SAV"}), LineStartingWith(page, {"Aperture:"}));
    EXPECT_EQ((std::vector<std::string>{"Specular:", "EXCL."}), LineStartingWith(page, {"Specular:"}));
    EXPECT_EQ((std::vector<std::string>{"Cut-off:", "FL.420"}), LineStartingWith(page, {"Cut-off:"}));
    EXPECT_EQ((std::vector<std::string>{"Control", "Measurement:", "Absolute", "white", "values:", "Difference:"}),
              LineStartingWith(page, {"Control"}));

    // The certificate starts at 360 nm: the row of 400 + 10 i nm is compared with its
    // value i + 4.
    std::vector<float> measured = WhiteTileReflectance();
    ASSERT_EQ(40u, certified_.size());
    for (int i = 0; i < 31; ++i) {
        std::string label = std::to_string(400 + 10 * i) + "nm";
        float m = 100.0f * measured[i];
        float r = std::stof(certified_[i + 4]);
        std::vector<std::string> expected = {label, ":", Decimals3(m), certified_[i + 4], Decimals3(r - m)};
        EXPECT_EQ(expected, LineStartingWith(page, {label, ":"})) << label;
    }

    const char* folder = std::getenv("CORVANE_PICTURES_DIR");
    if (folder && *folder) {
        CreateDirectoryA(folder, nullptr);
        std::string copy = std::string(folder) + "\\report-control-report.ps";
        EXPECT_TRUE(CopyFileA(spool.PostScript().c_str(), copy.c_str(), FALSE)) << copy;
    }
}

// The reference column shows the specular-excluded values even with the specular
// component included.
TEST_F(ControlReportPrint, IncludedSpecularAndCutOffTwenty)
{
    SpectroParamsCurrent.cutOffCode = 20;
    SpectroParamsCurrent.specularCode = 'I';
    SpoolCapture spool("report_none");
    EXPECT_EQ(0, PressPrint());
    std::vector<std::string> pages = spool.Pages();
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ((std::vector<std::string>{"Cut-off:", "NONE"}), LineStartingWith(pages[0], {"Cut-off:"}));
    EXPECT_EQ((std::vector<std::string>{"Specular:", "INCL."}), LineStartingWith(pages[0], {"Specular:"}));
    std::vector<std::string> first = LineStartingWith(pages[0], {"400nm", ":"});
    ASSERT_EQ(5u, first.size());
    EXPECT_EQ(certified_[4], first[3]);
}

// With no certificate loaded the page compares nothing: each row holds its label and its
// measurement, and one line tells the technician why the other columns stay empty.
TEST_F(ControlReportPrint, WithoutCertifiedValuesEachRowShowsItsMeasurementAlone)
{
    std::fill(std::begin(device_->fAbsWhiteSE), std::end(device_->fAbsWhiteSE), 0.0f);
    std::fill(std::begin(device_->fAbsWhiteSI), std::end(device_->fAbsWhiteSI), 0.0f);
    SpoolCapture spool("report_uncertified");
    EXPECT_EQ(0, PressPrint());
    std::vector<std::string> pages = spool.Pages();
    ASSERT_EQ(1u, pages.size());
    const std::string& page = pages[0];

    EXPECT_EQ(Words("No certified values loaded: load the white tile's certificate."),
              LineStartingWith(page, {"No", "certified"}))
        << page;
    std::vector<float> measured = WhiteTileReflectance();
    for (int i = 0; i < 31; ++i) {
        std::string label = std::to_string(400 + 10 * i) + "nm";
        std::vector<std::string> expected = {label, ":", Decimals3(100.0f * measured[i])};
        EXPECT_EQ(expected, LineStartingWith(page, {label, ":"})) << label;
    }
}

// A document that cannot start: its error box belongs to the dialog and keeps it disabled,
// and a Print that arrives anyway while the box shows (served by the box's own loop) starts
// no second job; the first one goes on when the box is dismissed and ends the dialog.
TEST_F(ControlReportPrint, PrintAgainWhileThePrinterErrorShowsStartsNoSecondJob)
{
    DefaultPrinterEntry display("DISPLAY,DISPLAY,LPT1:");   // no document starts on the screen
    HWND control = nullptr;
    BOOL enabledBehindTheBox = TRUE;
    robot_.Expect(RobotAnswer::Run([&control](HWND dialog, const RobotWindow&) {
                      control = dialog;
                      return IDC_CONTROL_PRINT;
                  }).For("CONTROL MEASUREMENT"));
    robot_.Expect(RobotAnswer::Run([&control, &enabledBehindTheBox](HWND box, const RobotWindow&) {
        enabledBehindTheBox = IsWindowEnabled(control);
        Press(control, IDC_CONTROL_PRINT);
        RunLater([box] { Press(box, IDOK); });
        return RobotAnswer::kLeaveOpen;
    }));
    EXPECT_EQ(0, RunControlMeasurementDialog(nullptr));

    ASSERT_EQ(2u, robot_.WindowCount()) << robot_.Describe();   // the dialog and one box
    RobotWindow box = robot_.Window(1);
    EXPECT_EQ(0u, box.text.rfind("Printer error: STARTDOC", 0)) << box.text;
    EXPECT_EQ(control, box.owner);
    EXPECT_FALSE(enabledBehindTheBox);
    EXPECT_FALSE(PrintJobOpen());
}

TEST_F(ControlReportPrint, WithoutADefaultPrinterPrintClosesTheDialogSilently)
{
    SpoolCapture spool("report_no_printer");
    DefaultPrinterEntry none(nullptr);
    EXPECT_EQ(0, PressPrint());
    EXPECT_EQ(1u, robot_.WindowCount());   // the dialog only: no message box
    EXPECT_EQ("", robot_.Window(0).problem);
    EXPECT_FALSE(spool.Printed());
}
