// The settings flow of the driver object's constructor on top of the calibration directory:
// the shared file first, the instrument's own file once its serial number is known.
#include <gtest/gtest.h>

#include "core/text_copy.h"
#include "instrument/corvane.h"
#include "settings/calibration_directory.h"
#include "support/operator_robot.h"

#include <memory>

#include "settings_store/settings_store_support.h"
#include "support/scratch_folder.h"

using namespace settings_store;

namespace {

// Each test gets the service pointed at <scratch>\Host\Data and a driver object built from
// defaults only, so no settings file is read before the test asks for one.
class SettingsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.Set(folder / "Host\\Data");
        calibrationFiles = folder / "Host\\Data\\Calibration Files";
        device.reset(new Corvane(Corvane::DefaultsOnly{}));
        CopyText(device->szCatalogNumber, "7070");   // d/8: the key follows the specular mode
    }

    ScratchFolder folder;
    ServiceFolder service;
    std::string calibrationFiles;
    std::unique_ptr<Corvane> device;
};

} // namespace

TEST_F(SettingsFlow, FileNameCarriesTheSerialNumberOnceKnown)
{
    // MakeSettingsFilename returns the same name it stores in szSettingsFile.
    EXPECT_EQ(device->szSettingsFile, device->MakeSettingsFilename());
    // Without a serial number the name is the shared Corvane32.CAL, inside the Calibration Files
    // folder beneath the service folder.
    EXPECT_EQ(calibrationFiles + "\\Corvane32.CAL", device->szSettingsFile);
    EXPECT_STREQ("CONFIG", device->szSettingsSection);
    CopyText(device->szDeviceSerialNumber, "S42");
    device->MakeSettingsFilename();
    // With serial "S42" the name becomes Corvane32_S42.CAL.
    EXPECT_EQ(calibrationFiles + "\\Corvane32_S42.CAL", device->szSettingsFile);
}

TEST_F(SettingsFlow, WithoutADirectoryTheFileIsInTheCurrentDirectory)
{
    service.Set("");
    NoHostRegistry registry;
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    // The current directory is switched to the scratch folder, because the bare file name resolves
    // against it.
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    device->MakeSettingsFilename();
    EXPECT_EQ(0, device->WriteSettingsFile());
    // The previous directory is restored before the checks, so a failure cannot leave later tests
    // in the scratch folder.
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(folder / "Corvane32.CAL", device->szSettingsFile);
    EXPECT_TRUE(FileExists(folder / "Corvane32.CAL"));
}

TEST_F(SettingsFlow, FolderThatCannotBeMadeLeavesTheCurrentDirectory)
{
    // Longer than the system allows for a folder: the service's folder is refused.
    service.Set(folder / (std::string(200, 'L') + "\\" + std::string(200, 'M')));
    NoHostRegistry registry;
    OperatorRobot robot;
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    device->MakeSettingsFilename();
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(folder / "Corvane32.CAL", device->szSettingsFile);
    // Exactly one error box is expected, for the refused folder.
    ASSERT_EQ(1u, robot.WindowCount());
    EXPECT_EQ("Error", robot.Window(0).caption);
}

TEST_F(SettingsFlow, NewInstrumentFileIsSeededFromTheSharedFile)
{
    ASSERT_EQ(0, CreateDirectoryTree(calibrationFiles, nullptr));
    WriteWholeFile(calibrationFiles + "\\Corvane32.CAL",
                   "[CONFIG]\r\nApertureSize=5\r\nSpecular=1\r\nCalibHours=24\r\nCalibTime_INC=777\r\n"
                   "GreenData=1,2,3\r\n");
    device->MakeSettingsFilename();
    // The shared file is read first and gives Specular=1 and CalibTime 777.
    ASSERT_EQ(0, device->ReadSettingsFile());
    EXPECT_EQ(1, device->nSpecular);
    EXPECT_EQ(777, device->tCalibTime);

    CopyText(device->szDeviceSerialNumber, "S42");
    // A new instrument file starts from the shared settings, keeping ApertureSize and GreenData
    // but resetting Specular to 0, CalibHours to 8 and the calibration time to 0.
    EXPECT_EQ(0, device->SwitchToInstrumentSettings());
    EXPECT_EQ(calibrationFiles + "\\Corvane32_S42.CAL", device->szSettingsFile);
    EXPECT_EQ(0, device->nSpecular);
    EXPECT_EQ(8, device->nCalibHours);
    EXPECT_EQ(0, device->tCalibTime);
    EXPECT_EQ(5, device->nApertureSize);
    EXPECT_FLOAT_EQ(3.0f, device->fGreenData[2]);
    std::string written = ReadWholeFile(device->szSettingsFile);
    // With Specular now 0, the time is written under CalibTime_EXC rather than the shared file's
    // CalibTime_INC, and GreenData is written with three decimals and padded with 0.000 entries.
    for (const char* line : {"ApertureSize=5\r\n", "Specular=0\r\n", "CalibHours=8\r\n",
                             "CalibTime_EXC=0\r\n", "GreenData=1.000,2.000,3.000,0.000,"})
        EXPECT_NE(std::string::npos, written.find(line)) << line;
}

TEST_F(SettingsFlow, ExistingInstrumentFileKeepsItsOwnSettings)
{
    ASSERT_EQ(0, CreateDirectoryTree(calibrationFiles, nullptr));
    std::string shared = "[CONFIG]\r\nApertureSize=5\r\nAbsWhiteSE=0.5,0.5\r\n";
    WriteWholeFile(calibrationFiles + "\\Corvane32.CAL", shared);
    WriteWholeFile(calibrationFiles + "\\Corvane32_S42.CAL",
                   "[CONFIG]\r\nApertureSize=3\r\nSpecular=1\r\nCalibHours=12\r\nCalibTime_INC=123\r\n"
                   "AbsWhiteSE=0.9,0.8\r\n");
    device->MakeSettingsFilename();
    ASSERT_EQ(0, device->ReadSettingsFile());
    CopyText(device->szDeviceSerialNumber, "S42");
    // An existing instrument file is loaded in place of the shared values: aperture 3, Specular 1,
    // 12 hours, time 123, white 0.9/0.8.
    EXPECT_EQ(0, device->SwitchToInstrumentSettings());
    EXPECT_EQ(3, device->nApertureSize);
    EXPECT_EQ(1, device->nSpecular);
    EXPECT_EQ(12, device->nCalibHours);
    EXPECT_EQ(123, device->tCalibTime);
    EXPECT_FLOAT_EQ(0.9f, device->fAbsWhiteSE[0]);
    EXPECT_FLOAT_EQ(0.8f, device->fAbsWhiteSE[1]);
    EXPECT_NE(std::string::npos, ReadWholeFile(device->szSettingsFile).find("ApertureSize=3\r\n"));
    // Switching leaves the shared file byte for byte unchanged.
    EXPECT_EQ(shared, ReadWholeFile(calibrationFiles + "\\Corvane32.CAL"));
}
