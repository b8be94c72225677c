// The settings file of the driver object: one "CONFIG" section in "<dir>Corvane32[_S].CAL".
#include "instrument/corvane.h"

#include "core/settings/directory_text.h"
#include "core/settings/settings_list.h"
#include "core/settings/settings_names.h"
#include "core/text_copy.h"
#include "settings/calibration_directory.h"
#include "settings/profile_file.h"
#include "settings/settings_file_lock.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr char kMakeTag[] = "MakeSettingsFilename";
constexpr char kReadTag[] = "ReadSettingsFile";
constexpr char kWriteTag[] = "WriteSettingsFile";
constexpr char kSwitchTag[] = "SwitchToInstrumentSettings";

template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

std::string CurrentDirectory()
{
    DWORD size = GetCurrentDirectoryA(0, nullptr);
    if (size == 0)
        return std::string();
    std::vector<char> buffer(size + 1, '\0');
    DWORD length = GetCurrentDirectoryA(size + 1, buffer.data());
    if (length == 0 || length > size)
        return std::string();
    return WithTrailingSeparator(std::string(buffer.data(), length));
}

// Without a calibration directory the file belongs in the process's current directory;
// the profile functions would put a bare file name into the Windows folder instead.
std::string SettingsDirectory()
{
    std::string directory;
    if (GetCalibrationDirectory(directory) == 0 || directory.empty())
        directory = CurrentDirectory();
    return directory;
}

// The profile functions do not create folders; the calibration directory given by the
// host's path service is only known, not made, until the first write.
bool EnsureFolderOf(const char* file)
{
    std::string folder;
    if (!ParentFolder(file, folder) || folder.empty())
        return true;
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return true;
    return CreateDirectoryTree(folder, nullptr) == 0;
}

bool FileExists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

// The frame of the settings operations: "START", the body, "DONE" when it succeeded; an
// exception is logged as "EXCEPTION" and ends the operation with -1. A body that fails
// logs why itself.
template <class Body>
int Corvane::SettingsStep(const char* tag, Body body)
{
    try {
        LogTagged(tag, "START");
        int result = body();
        if (result == 0)
            LogTagged(tag, "DONE");
        return result;
    } catch (...) {
        LogTagged(tag, "EXCEPTION");
        return -1;
    }
}

char* Corvane::MakeSettingsFilename()
{
    SettingsStep(kMakeTag, [&] {
        std::memset(szSettingsFile, 0, sizeof szSettingsFile);
        std::string directory = SettingsDirectory();
        std::string serial = FieldText(szDeviceSerialNumber);
        if (ComposeSettingsFilename(directory, FieldText(szDeviceName).c_str(), serial.c_str(),
                                    szSettingsFile, sizeof szSettingsFile))
            LogTagged(kMakeTag, szSettingsFile);
        else
            LogTagged(kMakeTag, "settings file path too long; no settings file in use");
        CopyText(szSettingsSection, "CONFIG");
        return 0;
    });
    return szSettingsFile;
}

int Corvane::ReadSettingsFile()
{
    return SettingsStep(kReadTag, [&] {
        ProfileFile profile(szSettingsFile, szSettingsSection);
        if (!profile.Exists()) {
            LogTagged(kReadTag, "no settings file name");
            return -1;
        }
        // Every key of one version of the file: a writer elsewhere waits until all are read.
        SettingsFileLock lock(szSettingsFile);
        nApertureSize = profile.Int("ApertureSize", 2);
        nUVMode = profile.Int("UVMode", 1);
        nCalibHours = ReadCalibHours(profile);
        nMeasMode = profile.Int("MeasMode", 0);
        nSpecular = profile.Int("Specular", 0);
        nGreenRun = profile.Int("GreenRun", 0);
        tCalibTime = ReadCalibTimeOf(profile, nSpecular);
        dPortPlateSizeInchesAtCalibrate =
            std::atof(profile.Text("PortPlateSizeInchesAtCalibrate", "0", 256).c_str());
        nUserEnteredAbsWhiteValue = profile.Int("UserEnteredAbsWhiteValue", 0);
        tLoadWhiteTileTime = profile.Time("LoadWhiteTileTime");
        nCarouselMoveMS = profile.Int("CarouselMoveMS", 0);
        ReadListOf(profile, "AbsWhiteSE", fAbsWhiteSE);
        ReadListOf(profile, "AbsWhiteSI", fAbsWhiteSI);
        ReadListOf(profile, "GreenData", fGreenData);
        return 0;
    });
}

int Corvane::WriteSettingsFile()
{
    return SettingsStep(kWriteTag, [&] {
        ProfileFile profile(szSettingsFile, szSettingsSection);
        if (!profile.Exists() || !EnsureFolderOf(szSettingsFile)) {
            LogTagged(kWriteTag, profile.Exists() ? "cannot create the settings folder"
                                                  : "no settings file name");
            return -1;
        }
        if (!profile.WriteAll(SettingsEntries())) {
            LogTagged(kWriteTag, "the settings file could not be written");
            return -1;
        }
        return 0;
    });
}

std::vector<ProfileEntry> Corvane::SettingsEntries()
{
    return {
        {"ApertureSize", ProfileIntText(nApertureSize)},
        {"UVMode", ProfileIntText(nUVMode)},
        {CalibTimeKey(), ProfileTimeText(tCalibTime)},
        {"CalibHours", ProfileIntText(nCalibHours)},
        {"MeasMode", ProfileIntText(nMeasMode)},
        {"Specular", ProfileIntText(nSpecular)},
        {"GreenRun", ProfileIntText(nGreenRun)},
        {"PortPlateSizeInchesAtCalibrate", ProfileDoubleText(dPortPlateSizeInchesAtCalibrate)},
        {"PortPlateSizeInchesCurrent", ProfileDoubleText(dPortPlateSizeInchesCurrent)},
        {"UVModeAtCalibrate", ProfileIntText(nUVModeAtCalibrate)},
        {"LoadWhiteTileTime", ProfileTimeText(tLoadWhiteTileTime)},
        {"UserEnteredAbsWhiteValue", ProfileIntText(nUserEnteredAbsWhiteValue)},
        {"CarouselMoveMS", ProfileIntText(nCarouselMoveMS)},
        {"AbsWhiteSE", FormatSettingsList(fAbsWhiteSE, kSettingsListItems)},
        {"AbsWhiteSI", FormatSettingsList(fAbsWhiteSI, kSettingsListItems)},
        {"GreenData", FormatSettingsList(fGreenData, kSettingsListItems)},
    };
}

int Corvane::SwitchToInstrumentSettings()
{
    return SettingsStep(kSwitchTag, [&] {
        MakeSettingsFilename();
        ProfileFile profile(szSettingsFile, szSettingsSection);
        if (!profile.Exists()) {
            LogTagged(kSwitchTag, "no settings file name; settings stay as they are");
            return -1;
        }
        if (FileExists(szSettingsFile)) {
            // The instrument's own file holds its tables and options; seeding it from the
            // shared file would overwrite them with the shared file's values at every start.
            if (ReadSettingsFile() != 0)
                return -1;
        } else {
            nSpecular = profile.Int("Specular", 0);
            nCalibHours = ReadCalibHours(profile);
            tCalibTime = ReadCalibTimeOf(profile, nSpecular);
        }
        int written = WriteSettingsFile();
        int read = ReadSettingsFile();
        return (written == 0 && read == 0) ? 0 : -1;
    });
}
