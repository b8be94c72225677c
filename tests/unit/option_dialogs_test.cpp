// The four option dialogs as the operator meets them: their templates, the radio checked when
// they open, what Ok and Cancel change, and the warning when the calibration becomes needed.
#include <gtest/gtest.h>

#include "Corvane32.h"
#include "core/optics/aperture_choice.h"
#include "core/text_copy.h"
#include "dialog_pictures.h"
#include "module/module_records.h"
#include "resource_ids.h"
#include "scripted_library.h"
#include "support/dialog_resource.h"
#include "support/operator_robot.h"
#include "support/scratch_folder.h"
#include "ui/cutoff_dialog.h"
#include "ui/gloss_dialog.h"
#include "ui/spot_dialog.h"
#include "ui/uv_dialog.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const int64_t kCalibrated = ConnectedDriver::SetNowValue() - 600;   // ten minutes ago
const char kWarningCaption[] = "Warning: 23045";
const char kWarningText[] = "Instrument needs to be calibrated anew";
const char kD8[] = "6834";
const char kGeometry45[] = "1234";

// What a dialog showed when it opened, read by the robot before it acted.
struct Opened {
    std::map<int, bool> checked;
    std::map<int, bool> visible;
};

// The robot's answer: note what the dialog shows, click the radios (as the operator's mouse
// does: the button checks itself and tells the dialog), then press `button`.
RobotAnswer ClickThenPress(std::vector<int> radios, int button, Opened* opened = nullptr)
{
    return RobotAnswer::Run([radios, button, opened](HWND dialog, const RobotWindow&) {
        if (opened) {
            for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                int id = GetDlgCtrlID(child);
                opened->checked[id] = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
                opened->visible[id] = (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0;
            }
        }
        for (int id : radios)
            SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        return button;
    });
}

// The same, the dialog shown first (the system shows it only once its messages have all been
// served), so that its end shows: an ended dialog hides.
RobotAnswer ShowClickThenPress(std::vector<int> radios, int button)
{
    return RobotAnswer::Run([radios, button](HWND dialog, const RobotWindow&) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        for (int id : radios)
            SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        return button;
    });
}

// The aperture radios warn about the aperture plate when clicked, in a box of their own. The
// box is answered first; the button of the dialog is pressed once the box has gone.
RobotAnswer ClickApertureThenLeaveOpen(int radio)
{
    return RobotAnswer::Run([radio](HWND dialog, const RobotWindow&) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, radio)));
        return RobotAnswer::kLeaveOpen;
    });
}

// A box over its dialog is answered; the dialog's button is pressed once the box has gone.
// `dialogShown`, when given, tells whether the dialog was still open under the box.
RobotAnswer AnswerBoxThenPressInItsDialog(int button, bool* dialogShown = nullptr)
{
    return RobotAnswer::Run([button, dialogShown](HWND box, const RobotWindow&) {
        HWND dialog = GetWindow(box, GW_OWNER);
        if (dialogShown)
            *dialogShown = IsWindowVisible(dialog) != FALSE;
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        return RobotAnswer::kLeaveOpen;
    });
}

// A driver object that counts how often its settings are sent.
class CountingSends : public Corvane {
public:
    CountingSends() : Corvane(Corvane::DefaultsOnly{}) {}
    int iSetParameters() override
    {
        ++sends;
        return 1;
    }
    int sends = 0;
};

class OptionDialogs : public ::testing::Test {
protected:
    void SetUp() override { Connect(kD8); }
    void TearDown() override { driver_.reset(); }

    // A driver object of this geometry, calibrated ten minutes ago, with its settings file in
    // the test's folder (not written yet).
    void Connect(const char* catalog)
    {
        driver_.reset();
        driver_.reset(new ConnectedDriver("USB0", catalog));
        Corvane& device = driver_->Device();
        std::string file = SettingsFile();
        CopyText(device.szSettingsFile, file.c_str());
        CopyText(device.szSettingsSection, "CONFIG");
        device.tCalibTime = kCalibrated;
    }
    Corvane& Device() { return driver_->Device(); }

    std::string SettingsFile() const { return folder_ / "Corvane32_T.CAL"; }
    bool Written() const { return FileExists(SettingsFile()); }
    int FileInt(const char* key) const { return GetPrivateProfileIntA("CONFIG", key, -1, SettingsFile().c_str()); }
    void Store(const char* key, int64_t value) const
    {
        WritePrivateProfileStringA("CONFIG", key, std::to_string(value).c_str(), SettingsFile().c_str());
    }
    void Forget() const { DeleteFileA(SettingsFile().c_str()); }

    // The windows recorded since `first`, by caption.
    std::vector<std::string> CaptionsSince(size_t first) const
    {
        std::vector<std::string> captions;
        for (size_t i = first; i < robot_.WindowCount(); ++i)
            captions.push_back(robot_.Window(i).caption);
        return captions;
    }
    void ExpectWarningAt(size_t index) const
    {
        RobotWindow w = robot_.Window(index);
        EXPECT_EQ(kWarningCaption, w.caption);
        EXPECT_EQ(kWarningText, w.text);
        EXPECT_EQ(RobotIcon::Information, w.icon) << RobotIconName(w.icon);
    }

    ScratchFolder folder_{"option-dialogs"};
    OperatorRobot robot_;
    std::unique_ptr<ConnectedDriver> driver_;
};

// A modal frame without a caption.
const ExpectedDialogFrame kOptionFrame = {DS_MODALFRAME | WS_POPUP, WS_CAPTION, "", 8, "MS Sans Serif"};

constexpr int kNoId = 0xFFFF;

} // namespace

// Every item of the four templates, in each template's order.
struct OptionTemplateItem {
    int dialog;
    ExpectedDialogItem item;
};

TEST(OptionDialogTemplates, ItemByItem)
{
    const DWORD radio = BS_AUTORADIOBUTTON;
    const OptionTemplateItem items[] = {
        {IDD_UV_FILTER, {"Static", kNoId, "UV % :", {5, 2, 38, 10}, SS_LEFT}},
        {IDD_UV_FILTER, {"Static", kNoId, "", {0, 14, 115, 2}, SS_ETCHEDHORZ}},
        {IDD_UV_FILTER, {"Button", IDC_UV_EXCLUDED, "0 % UV (Filter FL40 = UVEXC)", {5, 25, 109, 10}, radio}},
        {IDD_UV_FILTER, {"Button", IDC_UV_INCLUDED, "100 % UV (Filter Off = UVINC)", {5, 40, 109, 10}, radio}},
        {IDD_UV_FILTER, {"Button", IDOK, "Ok", {4, 56, 46, 21}, BS_DEFPUSHBUTTON}},
        {IDD_UV_FILTER, {"Button", IDCANCEL, "Cancel", {54, 56, 46, 21}, BS_PUSHBUTTON}},
        {IDD_APERTURE, {"Button", IDOK, "Ok", {6, 99, 40, 20}, BS_PUSHBUTTON}},
        {IDD_APERTURE, {"Button", IDCANCEL, "Cancel", {55, 99, 40, 20}, BS_PUSHBUTTON}},
        {IDD_APERTURE, {"Button", kNoId, "Aperture", {7, 4, 89, 63}, BS_GROUPBOX}},
        {IDD_APERTURE, {"Button", IDC_APERTURE_XLAV, "Extra Large ", {11, 16, 67, 9}, radio}},
        {IDD_APERTURE, {"Button", IDC_APERTURE_MAV, "Medium      ", {11, 46, 67, 9}, radio}},
        {IDD_APERTURE, {"Button", IDC_APERTURE_LAV, "Large", {11, 30, 67, 9}, radio}},
        {IDD_SPECULAR, {"Static", kNoId, "Specular comp.", {10, 5, 61, 10}, SS_CENTER}},
        {IDD_SPECULAR, {"Static", kNoId, "", {0, 18, 89, 2}, SS_ETCHEDHORZ}},
        {IDD_SPECULAR, {"Button", kNoId, "", {2, 19, 84, 61}, BS_GROUPBOX}},
        {IDD_SPECULAR, {"Button", IDOK, "&Ok", {3, 84, 39, 20}, BS_PUSHBUTTON}},
        {IDD_SPECULAR, {"Button", IDCANCEL, "&Cancel", {46, 84, 39, 20}, BS_PUSHBUTTON}},
        {IDD_SPECULAR, {"Button", IDC_SPECULAR_INCLUDED, "Included", {10, 32, 43, 10}, radio}},
        {IDD_SPECULAR, {"Button", IDC_SPECULAR_EXCLUDED, "Excluded", {10, 49, 45, 10}, radio}},
        {IDD_CUTOFF, {"Static", kNoId, "Cut-off filter", {21, 2, 48, 10}, SS_LEFT}},
        {IDD_CUTOFF, {"Static", kNoId, "", {0, 14, 102, 2}, SS_ETCHEDHORZ}},
        {IDD_CUTOFF, {"Button", IDC_CUTOFF_GROUP, "", {2, 18, 94, 37}, BS_GROUPBOX}},
        {IDD_CUTOFF, {"Button", IDC_UV_INCLUDED, "100 % UV (Filter Off = UVINC)", {6, 40, 86, 12}, radio}},
        {IDD_CUTOFF, {"Button", IDC_UV_EXCLUDED, "0 % UV (Filter FL40 = UVEXC)", {6, 26, 86, 12}, radio}},
        {IDD_CUTOFF, {"Button", IDOK, "Ok", {3, 58, 41, 18}, BS_PUSHBUTTON}},
        {IDD_CUTOFF, {"Button", IDCANCEL, "Cancel", {57, 58, 41, 18}, BS_PUSHBUTTON}},
    };
    for (int dialog : {IDD_UV_FILTER, IDD_APERTURE, IDD_SPECULAR, IDD_CUTOFF}) {
        std::vector<ExpectedDialogItem> expected;
        for (const OptionTemplateItem& i : items)
            if (i.dialog == dialog)
                expected.push_back(i.item);
        ExpectDialogTemplate(GetModuleHandleA(nullptr), dialog, kOptionFrame, expected);
    }
}

// What a dialog opens on: the radio of the driver object's setting checked and the other
// not; Cancel then changes nothing and writes nothing.
struct OpeningCase {
    const char* what;
    INT_PTR (*run)(HWND);
    int32_t Corvane::*setting;
    int32_t value;
    int excluded, included;   // the dialog's two radios
    int checked;              // the one checked, or 0 for neither
};

TEST_F(OptionDialogs, DialogsOpenOnTheCurrentSetting)
{
    const int uvExc = IDC_UV_EXCLUDED, uvInc = IDC_UV_INCLUDED;
    const int sce = IDC_SPECULAR_EXCLUDED, sci = IDC_SPECULAR_INCLUDED;
    const OpeningCase cases[] = {
        {"UV: excluded", RunUvDialog, &Corvane::nUVMode, 0, uvExc, uvInc, uvExc},
        {"UV: included", RunUvDialog, &Corvane::nUVMode, 1, uvExc, uvInc, uvInc},
        {"UV: an undefined mode", RunUvDialog, &Corvane::nUVMode, 2, uvExc, uvInc, uvExc},
        {"cut-off: excluded", RunCutoffDialog, &Corvane::nUVMode, 0, uvExc, uvInc, uvExc},
        {"cut-off: included", RunCutoffDialog, &Corvane::nUVMode, 1, uvExc, uvInc, uvInc},
        {"cut-off: an undefined mode", RunCutoffDialog, &Corvane::nUVMode, 2, uvExc, uvInc, uvExc},
        {"specular: excluded", RunGlossDialog, &Corvane::nSpecular, 0, sce, sci, sce},
        {"specular: included", RunGlossDialog, &Corvane::nSpecular, 1, sce, sci, sci},
        {"specular: included in the low byte", RunGlossDialog, &Corvane::nSpecular, 0x101, sce, sci, sci},
        {"specular: an undefined mode", RunGlossDialog, &Corvane::nSpecular, 2, sce, sci, 0},
    };
    for (const OpeningCase& c : cases) {
        Device().*c.setting = c.value;
        Opened opened;
        robot_.Expect(ClickThenPress({}, IDCANCEL, &opened));
        EXPECT_EQ(0, c.run(nullptr)) << c.what;
        EXPECT_EQ(c.checked == c.excluded, opened.checked[c.excluded]) << c.what;
        EXPECT_EQ(c.checked == c.included, opened.checked[c.included]) << c.what;
        EXPECT_EQ(c.value, Device().*c.setting) << c.what << ": Cancel changes nothing";
    }
    EXPECT_FALSE(Written());
}

// What Ok and Cancel do in the UV and the cut-off dialog: a new UV mode marks the calibration
// needed and forgets its time (in both), an earlier mark stays (in both), and only the cut-off
// dialog writes the settings when nothing changed.
struct UvDialogCase {
    const char* what;
    INT_PTR (*run)(HWND);
    int32_t uvBefore;
    bool markedBefore;
    std::vector<int> clicks;
    int button;
    int32_t uvAfter;
    bool markedAfter;
    bool timeForgotten;
    bool written;
};

TEST_F(OptionDialogs, UvAndCutOffOkAndCancel)
{
    const UvDialogCase cases[] = {
        {"UV: the filter in", RunUvDialog, 1, false, {IDC_UV_EXCLUDED}, IDOK, 0, true, true, true},
        {"UV: the filter out", RunUvDialog, 0, false, {IDC_UV_INCLUDED}, IDOK, 1, true, true, true},
        {"UV: Ok without a change", RunUvDialog, 1, false, {}, IDOK, 1, false, false, false},
        {"UV: Ok without a change keeps an earlier mark", RunUvDialog, 1, true, {}, IDOK, 1, true, false, false},
        {"UV: Cancel", RunUvDialog, 0, false, {IDC_UV_INCLUDED}, IDCANCEL, 0, false, false, false},
        {"cut-off: FL40 in", RunCutoffDialog, 1, false, {IDC_UV_EXCLUDED}, IDOK, 0, true, true, true},
        {"cut-off: Ok without a change", RunCutoffDialog, 0, false, {}, IDOK, 0, false, false, true},
        {"cut-off: Ok without a change keeps an earlier mark", RunCutoffDialog, 0, true, {}, IDOK, 0, true, false,
         true},
        {"cut-off: Cancel", RunCutoffDialog, 1, true, {IDC_UV_EXCLUDED}, IDCANCEL, 1, true, false, false},
    };
    for (const UvDialogCase& c : cases) {
        Forget();
        Device().nUVMode = c.uvBefore;
        Device().tCalibTime = kCalibrated;
        calibrationValidity.Clear();
        if (c.markedBefore)
            calibrationValidity.MarkNeeded();
        size_t first = robot_.WindowCount();
        robot_.Expect(ClickThenPress(c.clicks, c.button));
        EXPECT_EQ(0, c.run(nullptr)) << c.what;

        EXPECT_EQ(c.uvAfter, Device().nUVMode) << c.what;
        EXPECT_EQ(c.markedAfter, calibrationValidity.NeedsCalibration()) << c.what;
        EXPECT_EQ(c.timeForgotten ? 0 : kCalibrated, Device().tCalibTime) << c.what;
        bool warned = c.button == IDOK && c.markedAfter;
        ASSERT_EQ(warned ? 2u : 1u, robot_.WindowCount() - first) << c.what;
        if (warned)
            ExpectWarningAt(first + 1);
        ASSERT_EQ(c.written, Written()) << c.what;
        if (c.written) {
            EXPECT_EQ(c.uvAfter, FileInt("UVMode")) << c.what;
            EXPECT_EQ(c.timeForgotten ? 0 : kCalibrated, FileInt("CalibTime_EXC")) << c.what;
        }
    }
}

TEST_F(OptionDialogs, ApertureDialogShowsOnlyMedium)
{
    Device().nApertureSize = 0;
    Opened opened;
    robot_.Expect(ClickThenPress({}, IDCANCEL, &opened));
    EXPECT_EQ(0, RunSpotDialog(nullptr));
    EXPECT_FALSE(opened.visible[IDC_APERTURE_XLAV]);
    EXPECT_FALSE(opened.visible[IDC_APERTURE_LAV]);
    EXPECT_TRUE(opened.visible[IDC_APERTURE_MAV]);
    EXPECT_TRUE(opened.checked[IDC_APERTURE_XLAV]) << "the current aperture stays checked, hidden";
    EXPECT_FALSE(opened.checked[IDC_APERTURE_MAV]);
    EXPECT_EQ(1u, robot_.WindowCount()) << "Cancel shows nothing";
    EXPECT_EQ(0, Device().nApertureSize);
    EXPECT_FALSE(Written());
}

// Ok in the aperture dialog: any change of aperture, measurement mode or specular mode marks
// the calibration needed and forgets the time in force; outside reflectance the specular
// component is included, through the specular switch.
struct ApertureDialogCase {
    const char* what;
    SpotSettings before;
    bool chooseMedium;
    int button;
    SpotSettings after;
    std::vector<std::string> windows;   // after the dialog
};

TEST_F(OptionDialogs, ApertureOkAndCancel)
{
    const char* plate = "Warning: 23012";
    const ApertureDialogCase cases[] = {
        {"Medium for extra large", {0, 0, 0}, true, IDOK, {2, 0, 0}, {plate, kWarningCaption}},
        {"Medium for large", {1, 0, 1}, true, IDOK, {2, 0, 1}, {plate, kWarningCaption}},
        {"Ok without a change", {2, 0, 0}, false, IDOK, {2, 0, 0}, {}},
        {"Medium again", {2, 0, 0}, true, IDOK, {2, 0, 0}, {plate}},
        {"total transmission includes the specular component", {2, 1, 0}, false, IDOK, {2, 1, 1},
         {kWarningCaption}},
        {"Cancel after choosing Medium", {0, 0, 0}, true, IDCANCEL, {0, 0, 0}, {plate}},
    };
    const int64_t storedExcluded = kCalibrated - 60;
    for (const ApertureDialogCase& c : cases) {
        Forget();
        Store("CalibTime_EXC", storedExcluded);
        Store("CalibTime_INC", kCalibrated);
        Device().nApertureSize = c.before.aperture;
        Device().nMeasMode = c.before.measMode;
        Device().nSpecular = c.before.specular;
        Device().tCalibTime = c.before.specular ? kCalibrated : storedExcluded;
        calibrationValidity.Clear();
        size_t first = robot_.WindowCount();
        if (c.chooseMedium) {
            robot_.Expect(ClickApertureThenLeaveOpen(IDC_APERTURE_MAV));
            robot_.Expect(AnswerBoxThenPressInItsDialog(c.button));
        } else {
            robot_.Expect(RobotAnswer::PressId(c.button));
        }
        EXPECT_EQ(0, RunSpotDialog(nullptr)) << c.what;

        std::vector<std::string> windows = CaptionsSince(first + 1);
        EXPECT_EQ(c.windows, windows) << c.what;
        if (c.chooseMedium) {
            EXPECT_EQ("Set the (MAV) medium aperture plate at your instrument", robot_.Window(first + 1).text);
        }
        SpotSettings now{Device().nApertureSize, Device().nMeasMode, Device().nSpecular};
        EXPECT_EQ(c.after, now) << c.what;
        bool changed = c.after != c.before;
        EXPECT_EQ(changed, calibrationValidity.NeedsCalibration()) << c.what;
        if (c.button == IDCANCEL) {
            EXPECT_EQ(storedExcluded, Device().tCalibTime) << c.what;
            EXPECT_EQ(-1, FileInt("ApertureSize")) << c.what << ": nothing written";
            continue;
        }
        // Ok writes the settings, changed or not, and a change forgets the time in force,
        // under the key of the specular mode in force.
        EXPECT_EQ(c.after.aperture, FileInt("ApertureSize")) << c.what;
        EXPECT_EQ(c.after.measMode, FileInt("MeasMode")) << c.what;
        EXPECT_EQ(c.after.specular, FileInt("Specular")) << c.what;
        const char* keyInForce = c.after.specular ? "CalibTime_INC" : "CalibTime_EXC";
        const char* otherKey = c.after.specular ? "CalibTime_EXC" : "CalibTime_INC";
        int64_t kept = c.after.specular ? kCalibrated : storedExcluded;
        EXPECT_EQ(changed ? 0 : kept, Device().tCalibTime) << c.what;
        EXPECT_EQ(changed ? 0 : kept, FileInt(keyInForce)) << c.what;
        // A change ends the calibration of either mode; without one, the other mode's time
        // stays under its own key.
        int64_t otherKept = c.after.specular ? storedExcluded : kCalibrated;
        EXPECT_EQ(changed ? 0 : otherKept, FileInt(otherKey)) << c.what;
    }
}

// Ok in the specular dialog runs the specular step: the chosen mode brings back the
// calibration time kept for it, and an expired one makes the calibration needed.
struct SpecularDialogCase {
    const char* what;
    int32_t before;
    int64_t storedIncluded;   // -1: none stored
    int click;
    int button;
    int32_t after;
    int64_t timeAfter;
    bool markedAfter;
};

TEST_F(OptionDialogs, SpecularOkAndCancel)
{
    const int64_t anHourAgo = ConnectedDriver::SetNowValue() - 3600;
    const int64_t expired = ConnectedDriver::SetNowValue() - 8 * 3600;
    const SpecularDialogCase cases[] = {
        {"Included, calibrated an hour ago", 0, anHourAgo, IDC_SPECULAR_INCLUDED, IDOK, 1, anHourAgo, false},
        {"Included, never calibrated", 0, -1, IDC_SPECULAR_INCLUDED, IDOK, 1, 0, true},
        {"Included, expired this second", 0, expired, IDC_SPECULAR_INCLUDED, IDOK, 1, expired, true},
        {"Excluded again", 0, anHourAgo, IDC_SPECULAR_EXCLUDED, IDOK, 0, kCalibrated, false},
        {"Cancel", 0, anHourAgo, IDC_SPECULAR_INCLUDED, IDCANCEL, 0, kCalibrated, false},
    };
    for (const SpecularDialogCase& c : cases) {
        Forget();
        Store("CalibTime_EXC", kCalibrated);
        if (c.storedIncluded >= 0)
            Store("CalibTime_INC", c.storedIncluded);
        Device().nSpecular = c.before;
        Device().tCalibTime = kCalibrated;
        calibrationValidity.Clear();
        size_t first = robot_.WindowCount();
        robot_.Expect(ClickThenPress({c.click}, c.button));
        EXPECT_EQ(0, RunGlossDialog(nullptr)) << c.what;

        EXPECT_EQ(c.after, Device().nSpecular) << c.what;
        EXPECT_EQ(c.timeAfter, Device().tCalibTime) << c.what;
        EXPECT_EQ(c.markedAfter, calibrationValidity.NeedsCalibration()) << c.what;
        ASSERT_EQ(c.markedAfter ? 2u : 1u, robot_.WindowCount() - first) << c.what;
        if (c.markedAfter)
            ExpectWarningAt(first + 1);
        EXPECT_EQ(c.button == IDOK ? c.after : -1, FileInt("Specular")) << c.what;
        EXPECT_EQ(kCalibrated, FileInt("CalibTime_EXC")) << c.what << ": the excluded mode's time stays";
    }
}

// Ok with a settings file that cannot be written: the operator hears which file (error 23042,
// over the dialog, which stays open), and the Ok changes nothing, so that Cancel afterwards
// leaves the settings, the calibration time and its mark as they were, in memory and in the
// file.
struct UnwrittenOkCase {
    const char* what;
    INT_PTR (*run)(HWND);
    std::vector<int> clicks;
};

TEST_F(OptionDialogs, OkThatCannotBeWrittenKeepsTheDialogOpenAndChangesNothing)
{
    const UnwrittenOkCase cases[] = {
        {"UV", RunUvDialog, {IDC_UV_EXCLUDED}},
        {"cut-off", RunCutoffDialog, {IDC_UV_EXCLUDED}},
        {"aperture, total transmission including the specular component", RunSpotDialog, {}},
        {"specular", RunGlossDialog, {IDC_SPECULAR_INCLUDED}},
    };
    for (const UnwrittenOkCase& c : cases) {
        Forget();
        Store("UVMode", 1);
        Store("MeasMode", 1);
        Store("Specular", 0);
        Store("CalibTime_EXC", kCalibrated);
        Store("CalibTime_INC", kCalibrated);
        SetFileAttributesA(SettingsFile().c_str(), FILE_ATTRIBUTE_READONLY);
        Corvane& device = Device();
        device.nUVMode = 1;
        device.nMeasMode = 1;
        device.nSpecular = 0;
        device.nApertureSize = 2;
        device.tCalibTime = kCalibrated;
        calibrationValidity.Clear();
        size_t first = robot_.WindowCount();
        bool dialogShown = false;
        robot_.Expect(ShowClickThenPress(c.clicks, IDOK));
        robot_.Expect(AnswerBoxThenPressInItsDialog(IDCANCEL, &dialogShown).For("Error: 23042"));
        EXPECT_EQ(0, c.run(nullptr)) << c.what;
        SetFileAttributesA(SettingsFile().c_str(), FILE_ATTRIBUTE_NORMAL);

        ASSERT_EQ(2u, robot_.WindowCount() - first) << c.what << "\n" << robot_.Describe();
        RobotWindow box = robot_.Window(first + 1);
        EXPECT_EQ("Error: 23042", box.caption) << c.what;
        EXPECT_EQ("Unable to write calibration file.\n" + SettingsFile(), box.text) << c.what;
        EXPECT_EQ(robot_.Window(first).window, box.owner) << c.what;
        EXPECT_TRUE(dialogShown) << c.what << ": the dialog stays open";
        EXPECT_EQ(1, device.nUVMode) << c.what;
        EXPECT_EQ(1, device.nMeasMode) << c.what;
        EXPECT_EQ(0, device.nSpecular) << c.what;
        EXPECT_EQ(kCalibrated, device.tCalibTime) << c.what;
        EXPECT_FALSE(calibrationValidity.NeedsCalibration()) << c.what;
        EXPECT_EQ(1, FileInt("UVMode")) << c.what;
        EXPECT_EQ(0, FileInt("Specular")) << c.what;
        EXPECT_EQ(kCalibrated, FileInt("CalibTime_EXC")) << c.what;
        EXPECT_EQ(kCalibrated, FileInt("CalibTime_INC")) << c.what;
    }
}

// Ok in the aperture dialog waits for the carousel while the dialog's messages are served: a
// second Ok and a Cancel that reach it then are not taken. The settings are sent once, and
// the warning shows over the dialog, still open.
TEST_F(OptionDialogs, CommandsWhileApertureOkWaitsAreIgnored)
{
    CountingSends device;
    CopyText(device.szCatalogNumber, kD8);
    CopyText(device.szSettingsFile, SettingsFile().c_str());
    CopyText(device.szSettingsSection, "CONFIG");
    device.nApertureSize = 2;
    device.nMeasMode = 1;   // Ok includes the specular component: a change
    device.nSpecular = 0;
    device.nCarouselMoveMS = 100;
    pInstrument = &device;
    robot_.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
        ShowWindow(dialog, SW_SHOWNORMAL);   // ended, it would hide
        for (int id : {IDOK, IDOK, IDCANCEL})
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        return RobotAnswer::kLeaveOpen;
    }));
    bool dialogShown = false;
    robot_.Expect(RobotAnswer::Run([&dialogShown](HWND box, const RobotWindow&) {
                      dialogShown = IsWindowVisible(GetWindow(box, GW_OWNER)) != FALSE;
                      return IDOK;
                  }).For(kWarningCaption));
    EXPECT_EQ(0, RunSpotDialog(nullptr));
    pInstrument = &Device();

    EXPECT_EQ(1, device.sends) << "one Ok taken";
    EXPECT_EQ(1, device.nSpecular);
    EXPECT_EQ(std::vector<std::string>{kWarningCaption}, CaptionsSince(1));
    EXPECT_TRUE(dialogShown) << "Cancel did not end the dialog under the Ok";
}

// A setter that takes a window runs its dialog, answered as the operator would, and reports
// the setting: the UV setter the UV content after its dialog, the cut-off setter the one
// before it, the aperture setter the aperture's code ('0' for an undefined one). The
// parameter record then holds the settings.
struct DialogSetterCase {
    const char* what;
    CORVANE_FN_spSetSpot setter;   // the four share their signature
    int32_t uvBefore, apertureBefore;
    std::vector<RobotAnswer> answers;
    int16_t result;
    int32_t uvAfter;
    int uvPercent;        // in the parameter record
    char specularCode;    // in the parameter record
    size_t windows;       // the dialog and the warning, if any
};

TEST_F(OptionDialogs, SettersRunTheirDialogsAndReport)
{
    const RobotAnswer warning = RobotAnswer::Default().For(kWarningCaption);
    const DialogSetterCase cases[] = {
        {"UV setter", spSetUVFilter, 1, 2, {ClickThenPress({IDC_UV_EXCLUDED}, IDOK), warning}, 0, 0, 0, 'E', 2},
        {"cut-off setter", spSetCutOff, 0, 2, {ClickThenPress({IDC_UV_INCLUDED}, IDOK), warning}, 0, 1, 100, 'E', 2},
        {"aperture setter", spSetSpot, 1, 2, {RobotAnswer::PressId(IDOK)}, 'M', 1, 100, 'E', 1},
        {"aperture setter, an undefined aperture", spSetSpot, 1, 5, {RobotAnswer::PressId(IDCANCEL)}, '0', 1, 100,
         'E', 1},
        {"specular setter", spSetSpecular, 1, 2, {ClickThenPress({IDC_SPECULAR_INCLUDED}, IDOK)}, 1, 1, 100, 'I', 1},
    };
    for (const DialogSetterCase& c : cases) {
        Forget();
        Store("CalibTime_INC", kCalibrated);   // both modes calibrated ten minutes ago
        Device().nUVMode = c.uvBefore;
        Device().nApertureSize = c.apertureBefore;
        Device().nSpecular = 0;
        Device().tCalibTime = kCalibrated;
        calibrationValidity.Clear();
        size_t first = robot_.WindowCount();
        for (const RobotAnswer& answer : c.answers)
            robot_.Expect(answer);
        EXPECT_EQ(c.result, c.setter(nullptr)) << c.what;

        EXPECT_EQ(c.uvAfter, Device().nUVMode) << c.what;
        EXPECT_EQ(c.uvPercent, SpectroParamsCurrent.uvPercent) << c.what;
        EXPECT_EQ(c.specularCode, SpectroParamsCurrent.specularCode) << c.what;
        EXPECT_EQ(c.windows, robot_.WindowCount() - first) << c.what;
    }
}

TEST_F(OptionDialogs, SpecularSetterOnA45InstrumentShowsNoDialog)
{
    Connect(kGeometry45);
    Device().nSpecular = 1;
    EXPECT_EQ(0, spSetSpecular(nullptr));
    EXPECT_EQ(0, Device().nSpecular);
    EXPECT_EQ('E', SpectroParamsCurrent.specularCode);
    EXPECT_EQ(0u, robot_.WindowCount());
}

// The four option dialogs as the documentation shows them, each opened on a setting of the
// driver object: the radio it checks and the one it does not, the radios it hides, where it
// puts the focus, and its texts.
struct OptionPicture {
    const char* name;
    int id;
    DLGPROC procedure;
    int32_t Corvane::*setting;
    int32_t value;
    int checked;
    int unchecked;                                     // 0: none to check
    std::vector<int> hidden;
    int focused;                                       // 0: wherever the system puts it
    std::vector<std::pair<int, std::string>> texts;   // by control id; 0 the first control
};

TEST_F(DialogPictures, OptionDialogs)
{
    const OptionPicture pictures[] = {
        {"uv-filter", IDD_UV_FILTER, UvDialogProcedure, &Corvane::nUVMode, 1, IDC_UV_INCLUDED, IDC_UV_EXCLUDED, {},
         IDC_UV_INCLUDED,
         {{IDC_UV_EXCLUDED, "0 % UV (Filter FL40 = UVEXC)"}, {IDC_UV_INCLUDED, "100 % UV (Filter Off = UVINC)"}}},
        {"aperture", IDD_APERTURE, SpotDialogProcedure, &Corvane::nApertureSize, 2, IDC_APERTURE_MAV, 0,
         {IDC_APERTURE_XLAV, IDC_APERTURE_LAV}, 0, {}},
        {"specular", IDD_SPECULAR, GlossDialogProcedure, &Corvane::nSpecular, 0, IDC_SPECULAR_EXCLUDED,
         IDC_SPECULAR_INCLUDED, {}, 0, {{0, "Specular comp."}}},
        {"cut-off", IDD_CUTOFF, CutoffDialogProcedure, &Corvane::nUVMode, 0, IDC_UV_EXCLUDED, IDC_UV_INCLUDED, {},
         IDC_UV_EXCLUDED, {}},
    };
    for (const OptionPicture& p : pictures) {
        Device().*p.setting = p.value;
        ShownDialog d(p.id, p.procedure);
        ASSERT_NE(nullptr, d.get()) << p.name;
        EXPECT_TRUE(d.Visible(p.checked)) << p.name;
        EXPECT_TRUE(d.Checked(p.checked)) << p.name;
        if (p.unchecked) {
            EXPECT_FALSE(d.Checked(p.unchecked)) << p.name;
        }
        for (int id : p.hidden)
            EXPECT_FALSE(d.Visible(id)) << p.name << " " << id;
        if (p.focused) {
            EXPECT_EQ(GetDlgItem(d.get(), p.focused), GetFocus()) << p.name << ": the focus is on the checked radio";
        }
        for (const auto& text : p.texts)
            EXPECT_EQ(text.second, text.first ? d.Text(text.first) : d.FirstText()) << p.name << " " << text.first;
        SavePicture(d.get(), p.name);
    }
}
