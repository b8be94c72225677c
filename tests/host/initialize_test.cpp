// spInitialize and spClose as a host sees them when the communication library is missing.
#include <gtest/gtest.h>
#include "driver_host.h"
#include "support/operator_robot.h"

#include <vector>

namespace {
// The box text the driver shows when it cannot find the communication library.
const char kNoLibrary[] = "Unable to locate 'KVXCommunication.dll' - unable to continue.";

// Checks one such box: the driver's caption, the exact text, an exclamation icon, no owner window
// and a single OK button.
void ExpectNoLibraryBox(const RobotWindow& w)
{
    EXPECT_EQ("Corvane", w.caption);
    EXPECT_EQ(kNoLibrary, w.text);
    EXPECT_EQ(RobotIcon::Exclamation, w.icon) << RobotIconName(w.icon);
    EXPECT_EQ(nullptr, w.owner);
    EXPECT_EQ(std::vector<std::string>{"OK"}, w.buttons);
}

} // namespace

// A failed spInitialize still leaves the driver open. A second call is refused with -1 and shows
// nothing until spClose, and after that a call fails with the box again.
TEST(Initialize, WithoutTheLibraryFailsUntilClosed)
{
    OperatorRobot robot;
    DriverHost host;
    InitBuffers b;
    EXPECT_EQ(0, CallInitialize(host, b));
    ASSERT_EQ(1u, robot.WindowCount());
    ExpectNoLibraryBox(robot.Window(0));
    // The serial buffer is checked only to be still empty after the failure.
    EXPECT_STREQ("", b.serial) << "no serial number the driver does not have";

    // The call is refused without a box, so the window count stays at one.
    EXPECT_EQ(-1, CallInitialize(host, b));
    EXPECT_EQ(1u, robot.WindowCount()) << "a refused second call shows nothing";

    EXPECT_EQ(1, host.spClose());
    EXPECT_EQ(0, CallInitialize(host, b));
    ASSERT_EQ(2u, robot.WindowCount());
    ExpectNoLibraryBox(robot.Window(1));
    EXPECT_EQ(1, host.spClose());
}

TEST(Initialize, LogsTheConstructionAndDestructionSteps)
{
    // Logging at level 1 is set before DriverHost is built, so the driver object logs its
    // construction too.
    LogEnvironment env("1");
    OperatorRobot robot;
    DriverHost host;
    char serial[128] = "", name[128] = "", firmware[128] = "";
    SpectroParams params{};
    SpecDescr descr{};
    // A null port is accepted, and the constructor logs it as "NULL".
    EXPECT_EQ(0, host.spInitialize(nullptr, serial, name, firmware, &params, &descr));
    EXPECT_EQ(1, host.spClose());
    std::vector<std::string> expected = {
        "spInitialize",
        "Corvane::Corvane - NULL",
        "MakeSettingsFilename - START",
        "MakeSettingsFilename - (path)",
        "MakeSettingsFilename - DONE",
        "ReadSettingsFile - START",
        "ReadSettingsFile - DONE",
        "spInitialize: pInstrument->bDeviceConnected == false => FAIL",
        "spClose",
        "Corvane::~Corvane - Start",
        "Corvane::~Corvane - 1",
        "Corvane::~Corvane - 2",
        "Corvane::~Corvane - 3",
        "Corvane::~Corvane - 4",
        "Corvane::~Corvane - 5",
        "Corvane::~Corvane - 6",
        "Corvane::~Corvane - Finish",
    };
    std::vector<std::string> messages = LogMessages(env.ReadLog());
    // The shared settings file lies in the calibration directory, wherever that is here.
    ASSERT_GT(messages.size(), 3u);
    // The fourth message ends in the full settings path. Only its suffix is compared, then the
    // message is replaced with the placeholder so the whole list can be compared at once.
    const std::string shared = "\\Corvane32.CAL";
    EXPECT_EQ(shared, messages[3].substr(messages[3].size() - shared.size())) << messages[3];
    messages[3] = "MakeSettingsFilename - (path)";
    EXPECT_EQ(expected, messages);
}

TEST(Initialize, DriverSideLinesFollowTheLevelAtConstruction)
{
    // Logging is off while the driver object is constructed.
    LogEnvironment env(nullptr);
    OperatorRobot robot;
    DriverHost host;
    InitBuffers b;
    EXPECT_EQ(0, CallInitialize(host, b));
    // Export-side lines start at once; the driver object keeps its level until the next
    // construction.
    env.SetLevel("1");
    host.spClose();
    std::vector<std::string> messages = LogMessages(env.ReadLog());
    // Only the export logs the close; the destructor's lines stay silent because the object kept
    // the level it was built with.
    EXPECT_EQ(std::vector<std::string>{"spClose"}, messages);
}

TEST(Initialize, LibraryLackingAFunctionIsRefused)
{
    OperatorRobot robot;
    // This host loads the library from the folder of the incomplete library, which exports only
    // init.
    DriverHost host(CORVANE_INCOMPLETE_LIBRARY_DIR);
    InitBuffers b;
    EXPECT_EQ(0, CallInitialize(host, b));
    ASSERT_EQ(1u, robot.WindowCount());
    RobotWindow w = robot.Window(0);
    EXPECT_EQ("Corvane", w.caption);
    // The function's export name: decorated for stdcall in 32-bit Windows, plain in 64-bit Windows.
#ifdef _WIN64
    EXPECT_EQ("'KVXCommunication.dll' lacks the function 'enableTCPIPConnections' - unable to continue.", w.text);
#else
    // In 32-bit Windows the stdcall name carries an underscore and "@0", the byte count of its
    // arguments.
    EXPECT_EQ("'KVXCommunication.dll' lacks the function '_enableTCPIPConnections@0' - unable to continue.",
              w.text);
#endif
    EXPECT_EQ(RobotIcon::Exclamation, w.icon);
    EXPECT_EQ(1, host.spClose());
}
