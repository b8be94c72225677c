// The driver's own dialogs (not only the exported procedures) handle every message inside a
// catch-all: an exception from a step of a handler never unwinds through the system's dialog
// manager into the host's message loop. The dialog stays, and the operator can still close it.
#include <gtest/gtest.h>

#include "Corvane32.h"
#include "core/text_copy.h"
#include "module/module_records.h"
#include "resource_ids.h"
#include "scripted_library.h"
#include "support/log_reader.h"
#include "support/operator_robot.h"
#include "support/scratch_folder.h"

#include <stdexcept>

namespace {

// A driver object whose sending of the settings throws: the seam inside the UV dialog's Ok.
class ThrowingSettings : public Corvane {
public:
    ThrowingSettings() : Corvane(Corvane::DefaultsOnly{}) {}
    int iSetParameters() override { throw std::runtime_error("settings step failed"); }
};

} // namespace

TEST(DialogCatchAll, AnExceptionInADialogsHandlerLeavesTheDialogAndTheHost)
{
    LogEnvironment log("1");
    ScratchFolder folder{"dialog-catch-all"};
    ConnectedDriver driver;   // this program's resources and the scripted library
    ThrowingSettings device;
    CopyText(device.szSettingsFile, (folder / "Corvane32_T.CAL").c_str());
    CopyText(device.szSettingsSection, "CONFIG");
    device.nUVMode = 1;
    pInstrument = &device;

    OperatorRobot robot;
    bool openAfterOk = false;
    robot.Expect(RobotAnswer::Run([&](HWND dialog, const RobotWindow&) {
        SendMessageA(GetDlgItem(dialog, IDC_UV_EXCLUDED), BM_CLICK, 0, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);   // the handler throws
        openAfterOk = IsWindow(dialog) != FALSE;
        return IDCANCEL;
    }));
    spSetUVFilter(nullptr);
    pInstrument = &driver.Device();

    ASSERT_EQ(1u, robot.WindowCount());
    EXPECT_TRUE(openAfterOk) << "the dialog stays after its handler failed";
    EXPECT_EQ(IDCANCEL, robot.Window(0).pressedId) << "and the operator closes it";
    EXPECT_EQ(1u, log.CountOf("EXCEPTION settings step failed"));
}
