// What the absolute white tests share: a driver object with its settings file in a
// scratch folder, the sample certificates of tests/data, and the operator's answers to
// the open-file dialog.
#pragma once
#include <gtest/gtest.h>

#include "core/clock.h"
#include "instrument/corvane.h"
#include "module/module_records.h"
#include "support/dialog_steps.h"
#include "support/operator_robot.h"
#include "ui/absolute_white_files.h"
#include "support/resource_module.h"
#include "support/scratch_folder.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

constexpr char kWhiteFileDialogTitle[] = "Loading the Absolute White Values:";
constexpr int kFileNameCombo = 1148;   // the Explorer-style dialog's file name box
constexpr int kFileNameEdit = 1152;    // the same in the older template
constexpr int kFileTypeCombo = 1136;
constexpr int64_t kWhiteTestNow = 1700000000;
constexpr int64_t kCalibratedAt = 1699990000;
constexpr float kUntouched = 7.0f;

// A sample certificate as its lines: the header and the 40 column texts, trimmed.
struct SampleCertificate {
    std::string bytes;
    std::string header;
    std::vector<std::string> columns;
    std::vector<float> values;
};

inline std::string TestDataPath(const std::string& name)
{
    return std::string(CORVANE_TEST_DATA_DIR) + "\\" + name;
}

// Read apart by blanks rather than by columns, as a person reads the certificate.
inline SampleCertificate LoadSample(const std::string& name)
{
    SampleCertificate sample;
    sample.bytes = ReadWholeFile(TestDataPath(name));
    std::istringstream lines(sample.bytes);
    std::string line;
    std::getline(lines, sample.header);
    if (!sample.header.empty() && sample.header.back() == '\r')
        sample.header.pop_back();
    for (int n = 0; n < 4 && std::getline(lines, line); ++n) {
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            sample.columns.push_back(word);
            sample.values.push_back(std::stof(word));
        }
    }
    return sample;
}

// The certificate with LF line ends instead of CR LF.
inline std::string WithLfOnly(const std::string& bytes)
{
    std::string text;
    for (char c : bytes)
        if (c != '\r')
            text += c;
    return text;
}

inline int64_t WhiteTestClock()
{
    return kWhiteTestNow;
}

// The name box of the open-file dialog: the combo box, or the edit of the older template.
inline HWND FileNameBox(HWND dialog)
{
    HWND box = GetDlgItem(dialog, kFileNameCombo);
    return box ? box : GetDlgItem(dialog, kFileNameEdit);
}

// The file type the open-file dialog shows selected.
inline std::string SelectedFileType(HWND dialog)
{
    HWND types = GetDlgItem(dialog, kFileTypeCombo);
    LRESULT selected = SendMessageA(types, CB_GETCURSEL, 0, 0);
    char text[256] = {0};
    if (selected != CB_ERR && SendMessageA(types, CB_GETLBTEXTLEN, selected, 0) < LRESULT(sizeof text))
        SendMessageA(types, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text));
    return text;
}

// The operator types a full path into the open-file dialog and presses Open; `fileType`
// receives the file type the dialog showed meanwhile.
inline RobotAnswer TypeWhitePath(const std::string& path, std::string* fileType = nullptr)
{
    return RobotAnswer::Run([path, fileType](HWND dialog, const RobotWindow&) {
               WhenShownHook::Run(dialog, [dialog, path, fileType] {
                   if (fileType)
                       *fileType = SelectedFileType(dialog);
                   SetWindowTextA(FileNameBox(dialog), path.c_str());
                   Press(dialog, IDOK);
               });
               return RobotAnswer::kLeaveOpen;
           }).For(kWhiteFileDialogTitle);
}

// The operator goes to a folder (Open with the folder's path), then chooses several files
// in it by their quoted names, once the dialog has taken the first Open.
inline RobotAnswer ChooseWhiteFilesIn(const std::string& folder, const std::vector<std::string>& names)
{
    std::string quoted;
    for (const std::string& name : names)
        quoted += (quoted.empty() ? "\"" : " \"") + name + "\"";
    return RobotAnswer::Run([folder, quoted](HWND dialog, const RobotWindow&) {
               WhenShownHook::Run(dialog, [dialog, folder, quoted] {
                   SetWindowTextA(FileNameBox(dialog), folder.c_str());
                   Press(dialog, IDOK);
                   RunLater([dialog, quoted] {
                       SetWindowTextA(FileNameBox(dialog), quoted.c_str());
                       Press(dialog, IDOK);
                   });
               });
               return RobotAnswer::kLeaveOpen;
           }).For(kWhiteFileDialogTitle);
}

inline RobotAnswer CancelWhiteFileDialog()
{
    return RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
               WhenShownHook::Run(dialog, [dialog] { Press(dialog, IDCANCEL); });
               return RobotAnswer::kLeaveOpen;
           }).For(kWhiteFileDialogTitle);
}

// One list of the settings file, item by item.
inline std::vector<std::string> StoredList(const Corvane& device, const char* key)
{
    std::vector<char> text(10240, '\0');
    GetPrivateProfileStringA("CONFIG", key, "", text.data(), static_cast<DWORD>(text.size()), device.szSettingsFile);
    std::vector<std::string> items;
    std::istringstream list(text.data());
    std::string item;
    while (std::getline(list, item, ','))
        items.push_back(item);
    return items;
}

// The list a table holds after the sample went into its first 40 places: the
// certificate's own texts, then the untouched rest.
inline std::vector<std::string> ListAfterLoading(const SampleCertificate& sample, const std::string& rest)
{
    std::vector<std::string> items = sample.columns;
    items.resize(148, rest);
    return items;
}

class AbsoluteWhiteFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedParams_ = SpectroParamsCurrent;
        savedValidity_ = calibrationValidity;
        SetClockForTesting(WhiteTestClock);
        calibrationValidity.Clear();
        ResetAbsoluteWhiteStatus();
        device.reset(new Corvane(Corvane::DefaultsOnly{}));
        pInstrument = device.get();
        UseSettingsFile(folder / "Corvane32_T.CAL");
        device->tCalibTime = kCalibratedAt;
        GetCurrentDirectoryA(MAX_PATH, savedDirectory_);
        se = LoadSample("whitese.dat");
        si = LoadSample("whitesi.dat");
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(savedDirectory_);
        pInstrument = nullptr;
        ResetAbsoluteWhiteStatus();
        SetClockForTesting(nullptr);
        calibrationValidity = savedValidity_;
        SpectroParamsCurrent = savedParams_;
    }

    void UseSettingsFile(const std::string& path)
    {
        std::snprintf(device->szSettingsFile, sizeof device->szSettingsFile, "%s", path.c_str());
        std::snprintf(device->szSettingsSection, sizeof device->szSettingsSection, "CONFIG");
    }

    // Both sets hold `value` everywhere.
    void FillSets(float value)
    {
        std::fill(std::begin(device->fAbsWhiteSE), std::end(device->fAbsWhiteSE), value);
        std::fill(std::begin(device->fAbsWhiteSI), std::end(device->fAbsWhiteSI), value);
    }

    // A folder of its own inside the scratch folder, holding the given files.
    std::string FolderWith(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files)
    {
        std::string path = folder / name;
        CreateDirectoryA(path.c_str(), nullptr);
        for (const auto& file : files)
            WriteWholeFile(path + "\\" + file.first, file.second);
        return path;
    }

    std::vector<float> FirstForty(const float* values) const { return std::vector<float>(values, values + 40); }
    std::string CurrentDirectory() const
    {
        char here[MAX_PATH] = {0};
        GetCurrentDirectoryA(MAX_PATH, here);
        return here;
    }
    bool SettingsWritten() const { return FileExists(device->szSettingsFile); }

    ScratchFolder folder{"corvane-absolute-white"};
    std::unique_ptr<Corvane> device;
    SampleCertificate se;
    SampleCertificate si;

private:
    TestProgramResources resources_;
    SpectroParams savedParams_ = {};
    CalibrationValidity savedValidity_;
    char savedDirectory_[MAX_PATH] = {0};
};
