// From the white tile's certificate to the printed control report, as a technician goes:
// the certificate files chosen in the file dialog of the absolute white values, a
// calibration against the simulated instrument with the UV content excluded, Print in the
// control measurement, and the spooled page read back.
#include "instrument_fixture.h"
#include "spool_capture.h"

#include "support/dialog_steps.h"
#include "support/white_tile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr char kConditions[] = "Calibration conditions";
constexpr char kWhiteFileDialog[] = "Loading the Absolute White Values:";
constexpr char kWhiteValues[] = "Input of absolute white values";
constexpr char kPrepare[] = "Prepare for calibration";
constexpr char kControl[] = "CONTROL MEASUREMENT";
constexpr int kAbsWhite = 23778, kUvExcluded = 23381, kPrint = 23168;

std::string TestDataPath(const char* name)
{
    return std::string(CORVANE_TEST_DATA_DIR) + "\\" + name;
}

std::string Decimals3(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

class CertificateToReport : public InstrumentTest {
protected:
    // The operator at the conditions dialog: excludes the UV content, opens the absolute
    // white values (the command of the dialog's Abs.white button), and when that dialog has
    // closed presses Calibrate.
    void AtTheConditions()
    {
        robot_.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
                          WhenShownHook::Run(dialog, [dialog] {
                              for (int id : {kUvExcluded, kAbsWhite})
                                  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
                              Press(dialog, IDOK);
                          });
                          return RobotAnswer::kLeaveOpen;
                      }).For(kConditions));
    }

    // The file dialog opens by itself while no values are stored: the operator types the
    // path of one certificate file, which brings its pair along.
    void AtTheFileDialog(const std::string& path)
    {
        robot_.Expect(RobotAnswer::Run([path](HWND dialog, const RobotWindow&) {
                          WhenShownHook::Run(dialog, [dialog, path] { ChooseFile(dialog, path); });
                          return RobotAnswer::kLeaveOpen;
                      }).For(kWhiteFileDialog));
    }

    void AtAPrompt(const char* tile)
    {
        std::string command = std::string("tile ") + tile;
        robot_.Expect(RobotAnswer::Run([this, command](HWND, const RobotWindow&) {
                          EXPECT_TRUE(Control().Ok(command)) << command;
                          return IDOK;
                      }).For(kPrepare));
    }
};

} // namespace

TEST_F(CertificateToReport, CertifiedValuesStandOnTheRowsOfTheirWavelengths)
{
    const std::string certificate = TestDataPath("whitese.dat");
    std::vector<std::string> certified = CertificateColumns(certificate);
    ASSERT_EQ(40u, certified.size()) << certificate;
    StartEmulator("--tile open --catalog 1234");
    ASSERT_EQ(1, Open());
    SpoolCapture spool("certificate_report");

    AtTheConditions();
    AtTheFileDialog(certificate);
    robot_.Expect(RobotAnswer::Press("Save").For(kWhiteValues));
    AtAPrompt("black");
    AtAPrompt("white");
    robot_.Expect(RobotAnswer::PressId(kPrint).For(kControl));
    EXPECT_EQ(1, host_->spCalibration(nullptr));

    std::vector<std::string> captions;
    for (const RobotWindow& w : robot_.Windows())
        captions.push_back(w.caption);
    EXPECT_EQ((std::vector<std::string>{kConditions, kWhiteFileDialog, kWhiteValues, kPrepare, kPrepare, kControl}),
              captions);
    std::vector<std::string> pages = spool.Pages();
    ASSERT_EQ(1u, pages.size());
    const std::string& page = pages[0];
    EXPECT_EQ((std::vector<std::string>{"UV", "%", ":", "0"}), LineStartingWith(page, {"UV"})) << page;

    // The certificate lists 360 nm first: 400 nm is its fifth value, 550 nm its twentieth,
    // 700 nm its thirty-fifth.
    struct { const char* label; size_t column; } rows[] = {{"400nm", 4}, {"550nm", 19}, {"700nm", 34}};
    for (const auto& row : rows) {
        std::vector<std::string> words = LineStartingWith(page, {row.label, ":"});
        ASSERT_EQ(5u, words.size()) << row.label << "\n" << page;
        EXPECT_EQ(certified[row.column], words[3]) << row.label;
        EXPECT_EQ(Decimals3(std::stod(certified[row.column]) - std::stod(words[2])), words[4]) << row.label;
    }
}
