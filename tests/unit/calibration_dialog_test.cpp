// Dialog 26016, "Calibration conditions", and the tile prompts: their templates, what the
// conditions dialog shows when it opens, what its radios, its interval field, Calibrate and
// Cancel do; the prompts' answers. Calibrate here runs a sequence that only records what it
// finds; the calibration itself is calibration_sequence_test.cpp's.
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/text_copy.h"
#include "dialog_pictures.h"
#include "instrument/corvane.h"
#include "module/module_records.h"
#include "resource_ids.h"
#include "support/dialog_resource.h"
#include "support/dialog_steps.h"
#include "support/local_minutes.h"
#include "support/log_reader.h"
#include "support/operator_robot.h"
#include "support/resource_module.h"
#include "support/scratch_folder.h"
#include "ui/calibration_dialog.h"
#include "ui/prompt_dialog.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <exception>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Caption of the conditions dialog: the robot finds the dialog by it, and the template check
// expects it in the frame.
constexpr char kCaption[] = "Calibration conditions";
// The id each unnamed item of the template carries: the etched lines, the interval label and the
// Aperture group all share it.
constexpr int kNoId = 0xFFFF;
// Catalog number whose conditions dialog shows the Specular group; kGeometry45 is the one whose
// dialog hides it and always reports SCE.
const char kD8[] = "6834";
const char kGeometry45[] = "1234";
// Stored as CalibTime_EXC by Connect and set as the driver object's tCalibTime, so the dialog
// opens under specular excluded with this time.
constexpr int64_t kCalibratedAt = 1700000000;      // when the last calibration was made
// Stored as CalibTime_INC: switching the specular mode to Included is expected to bring this time
// back in place of kCalibratedAt.
constexpr int64_t kIncludedAt = 1699990000;        // the time kept for the other mode
// Now is 600 s after the excluded calibration and 10,600 s after the included one, both under the
// 28,800 s of an 8-hour interval.
constexpr int64_t kNow = kCalibratedAt + 600;       // both still valid (8 hours)

// Handed to SetClockForTesting in SetUp, so every reading of the clock during a test gives kNow.
int64_t TestNow() { return kNow; }

// What the conditions dialog shows at one moment, read on its own thread.
struct DialogView {
    // Keyed by control id. operator[] on an id the dialog lacks yields false or an empty string,
    // so a missing control reads as hidden, unchecked and blank.
    std::map<int, bool> visible;
    std::map<int, bool> checked;
    std::map<int, std::string> text;
    // Id of the control holding the keyboard focus; GetDlgCtrlID gives 0 when nothing on this
    // thread has it.
    int focus = 0;
};

// Walks the dialog's direct children in z-order. It must run on the dialog's thread, since
// GetFocus only sees the focus of the calling thread; the steps of AtTheDialog run there.
DialogView ViewOf(HWND dialog)
{
    DialogView view;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(child);
        // Several unnamed statics share kNoId, so keying them would leave only the last one in
        // each map.
        if (id == kNoId)
            continue;
        // Reads the control's own WS_VISIBLE bit rather than IsWindowVisible, so the answer does
        // not depend on whether the dialog itself is shown yet.
        view.visible[id] = (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0;
        // Asked of every child: statics and edits answer BM_GETCHECK with 0, so they read as
        // unchecked.
        view.checked[id] = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
        // Texts longer than 255 characters are cut; the conditions dialog's texts are all far
        // shorter.
        char text[256] = {0};
        GetWindowTextA(child, text, sizeof text);
        view.text[id] = text;
    }
    view.focus = GetDlgCtrlID(GetFocus());
    return view;
}

// What the calibration sequence found when Calibrate started it.
struct SequenceSeen {
    // Counts each start of the sequence; the other fields hold what the latest start found, each
    // call overwriting the one before.
    int calls = 0;
    HWND owner = nullptr;
    // The driver object's fields as Calibrate left them just before starting the sequence: the
    // choice it stored, not what the radios show.
    int32_t hours = 0, specular = 0, measMode = 0, aperture = 0, uvMode = 0;
    // Zero where the chosen change ended the old calibration. A switch of specular mode puts back
    // the time kept for the new mode instead.
    int64_t calibTime = 0;
    // Whether calibrationValidity asked for a calibration at that moment, that is, whether a
    // changed condition ended the calibration made under the old ones.
    bool marked = false;
    // CalibHours read back from the settings file, -1 when the key is absent, so a test can tell
    // the interval was written and not only set.
    int storedHours = 0;
};
// Global because the sequence is passed to the procedure as a plain function and cannot capture;
// SetUp and the tests reset it before each run.
SequenceSeen sequenceSeen;
std::string sequenceSettingsFile;
// What reaches the dialog while the first calibration runs: its waits serve the messages.
std::function<void(HWND)> whileCalibrating;

// Stands in for the calibration: it measures nothing, records the driver's state and the validity
// mark, and returns 1.
int RecordingSequence(HWND owner)
{
    Corvane& d = *pInstrument;
    ++sequenceSeen.calls;
    sequenceSeen.owner = owner;
    sequenceSeen.hours = d.nCalibHours;
    sequenceSeen.specular = d.nSpecular;
    sequenceSeen.measMode = d.nMeasMode;
    sequenceSeen.aperture = d.nApertureSize;
    sequenceSeen.uvMode = d.nUVMode;
    sequenceSeen.calibTime = d.tCalibTime;
    sequenceSeen.marked = calibrationValidity.NeedsCalibration();
    // Read from the file on disk, not from nCalibHours, to prove the interval was written before
    // the sequence began.
    sequenceSeen.storedHours = GetPrivateProfileIntA("CONFIG", "CalibHours", -1, d.szSettingsFile);
    // Only the first call runs the hook: a Calibrate that the hook sends and the dialog took would
    // call this again and be counted, instead of recursing.
    if (whileCalibrating && sequenceSeen.calls == 1)
        whileCalibrating(owner);
    return 1;
}

// Adapts the five-argument procedure to a DLGPROC, with RecordingSequence as the sequence that
// Calibrate starts.
INT_PTR CALLBACK RecordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CalibrationConditionsProcedure(dialog, message, wParam, lParam, RecordingSequence);
}

// A driver object whose status check takes its time as the instrument's does, the dialog's
// messages served meanwhile: `whileChecking` is what reaches the dialog then.
class StatusWaitingCorvane : public Corvane {
public:
    // Built the same way as the fixture's plain driver object; only the status check differs.
    StatusWaitingCorvane() : Corvane(Corvane::DefaultsOnly{}) {}
    // Runs whileChecking where the real check would wait. Anything it sends reaches the dialog
    // procedure while the procedure is still inside the click that asked for the check.
    int iCheckStatus() override
    {
        // With no hook set the check returns at once, so the object behaves as the plain one
        // outside the moment under test.
        if (whileChecking)
            whileChecking();
        return 1;
    }
    std::function<void()> whileChecking;
};

// An operation of the dialog that fails with an exception, and the procedure that stands in
// for the driver's exported one, which catches every exception of the dialog.
struct OperationFailed : std::exception {};
// Throws in place of calibrating, so Calibrate ends by an exception whatever the status check
// does.
int FailingSequence(HWND) { throw OperationFailed(); }
// Set by FailingProcedure, so the exception test can tell the throw happened and was stopped at
// the procedure.
bool exceptionCaught = false;

// Only OperationFailed is caught; it unwinds out of the dialog's handling, and the procedure then
// reports the message as not handled with 0.
INT_PTR CALLBACK FailingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return CalibrationConditionsProcedure(dialog, message, wParam, lParam, FailingSequence);
    } catch (const OperationFailed&) {
        exceptionCaught = true;
        return 0;
    }
}

// The operator at the conditions dialog, once it shows: `steps` run from its message loop.
RobotAnswer AtTheDialog(std::function<void(HWND)> steps)
{
    // kLeaveOpen leaves the dialog to the steps, so each step list must end it itself, by Cancel,
    // Calibrate or EndDialog.
    return RobotAnswer::Run([steps](HWND dialog, const RobotWindow&) {
               WhenShownHook::Run(dialog, [dialog, steps] { steps(dialog); });
               return RobotAnswer::kLeaveOpen;
           }).For(kCaption);
}

// A click as the mouse gives it: the button checks itself, then tells the dialog.
void Click(HWND dialog, int id)
{
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// A command as a click on a control the dialog keeps hidden would give it.
void Command(HWND dialog, int id)
{
    // No check state changes here: whatever radio shows checked afterwards was set by the dialog's
    // own handling of the command.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The operator types into the interval field, then moves on to the Cancel button.
void TypeIntervalAndLeave(HWND dialog, const char* text)
{
    // The field takes the focus before its text changes, because setting the text alone moves no
    // focus and so triggers no check.
    HWND field = GetDlgItem(dialog, IDC_CALIB_INTERVAL);
    SetFocus(field);
    SetWindowTextA(field, text);
    // The focus moving to Cancel is what takes it away from the field, the moment the interval is
    // checked on leaving.
    SetFocus(GetDlgItem(dialog, IDCANCEL));
}

// Reads a control's text by id; texts beyond 255 characters are cut.
std::string ItemText(HWND dialog, int id)
{
    char text[256] = {0};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Gives every test a connected d/8 driver object, a fresh settings file in its own folder, a fixed
// clock and an operator robot. It also restores the globals the dialog changes.
class CalibrationDialogTest : public ::testing::Test {
protected:
    // Saves the globals the dialog or its Cancel touch, then sets a known firmware text the
    // opening test expects.
    void SetUp() override
    {
        savedValidity_ = calibrationValidity;
        std::copy(std::begin(fReflectance), std::end(fReflectance), savedReflectance_);
        CopyText(savedFirmware_, szFirmwareFull);
        CopyText(szFirmwareFull, "2.14.3 (b 1022)");
        // Cleared so each test starts with no calibration asked for; Cancel and Calibrate tests
        // read this mark afterwards.
        calibrationValidity.Clear();
        sequenceSeen = SequenceSeen();
        whileCalibrating = nullptr;
        // Set before Connect so any reading of the clock during setup already gives kNow.
        SetClockForTesting(TestNow);
        Connect(kD8);
    }
    // Undoes SetUp in reverse. pInstrument is nulled here, before device_ is destroyed with the
    // fixture, so the global never outlives its object.
    void TearDown() override
    {
        SetClockForTesting(nullptr);
        pInstrument = nullptr;
        CopyText(szFirmwareFull, savedFirmware_);
        std::copy(std::begin(savedReflectance_), std::end(savedReflectance_), fReflectance);
        calibrationValidity = savedValidity_;
    }

    // A driver object of this geometry, calibrated at kCalibratedAt with specular excluded,
    // the settings file keeping both modes' times.
    void Connect(const char* catalog, Corvane* device = nullptr)
    {
        // Cleared before device_ is reset, so the global never points at the object being
        // destroyed.
        pInstrument = nullptr;
        // Takes ownership of the object passed in; callers hand over a new StatusWaitingCorvane
        // and keep only a plain pointer to it.
        device_.reset(device ? device : new Corvane(Corvane::DefaultsOnly{}));
        Corvane& d = *device_;
        CopyText(d.szCatalogNumber, catalog);
        CopyText(d.szSettingsFile, SettingsFile().c_str());
        CopyText(d.szSettingsSection, "CONFIG");
        d.tCalibTime = kCalibratedAt;
        // With nUVModeAtCalibrate these fields describe the last calibration; the conditions line
        // reads "UVEXC  MAV" from them in every case of the opening test.
        d.dPortPlateSizeInchesAtCalibrate = 0.5;
        d.nUVModeAtCalibrate = 0;
        pInstrument = device_.get();
        // The file is deleted before the two times are stored, so each connection starts with
        // those two keys only and CalibHours absent.
        DeleteFileA(SettingsFile().c_str());
        Store("CalibTime_EXC", kCalibratedAt);
        Store("CalibTime_INC", kIncludedAt);
    }
    Corvane& Device() { return *device_; }
    // A fixed file name inside the scratch folder; every helper below reads and writes it under
    // the CONFIG section.
    std::string SettingsFile() const { return folder_ / "Corvane32_T.CAL"; }
    // Gives -1 when the key or the file is missing, so 0 means a 0 was written.
    int FileInt(const char* key) const { return GetPrivateProfileIntA("CONFIG", key, -1, SettingsFile().c_str()); }
    void Store(const char* key, int64_t value) const
    {
        WritePrivateProfileStringA("CONFIG", key, std::to_string(value).c_str(), SettingsFile().c_str());
    }

    // Runs the conditions dialog with the recording sequence; the operator does `steps`.
    INT_PTR RunDialog(std::function<void(HWND)> steps, HWND owner = nullptr, DLGPROC procedure = RecordingProcedure)
    {
        robot_.Expect(AtTheDialog(std::move(steps)));
        return RunCalibrationConditionsDialog(owner, procedure);
    }

    // Captions of the windows the robot saw from index first on, in order of appearance; callers
    // pass first + 1 to leave out the conditions dialog itself.
    std::vector<std::string> CaptionsSince(size_t first) const
    {
        std::vector<std::string> captions;
        for (size_t i = first; i < robot_.WindowCount(); ++i)
            captions.push_back(robot_.Window(i).caption);
        return captions;
    }

    // Declared first, so it is built before the other members and destroyed after them, the driver
    // object included.
    ScratchFolder folder_{"calibration-dialog"};
    TestProgramResources resources_;
    OperatorRobot robot_;
    std::unique_ptr<Corvane> device_;

private:
    CalibrationValidity savedValidity_;
    // A copy of fReflectance, written back in TearDown.
    float savedReflectance_[148] = {};
    // A copy of szFirmwareFull, written back in TearDown.
    char savedFirmware_[18] = {0};
};

// Each character goes through unsigned char because std::toupper is undefined for negative values
// other than EOF.
std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// The conditions dialog's template, compared item by item in the template's own order. Each item
// gives class, id, text, position and size in dialog units, type of style, visibility flag and any
// further style bits.
TEST(CalibrationDialogTemplates, ConditionsItemByItem)
{
    // Every radio of this template is an auto radio button, so a mouse click checks it without the
    // dialog's help.
    const char* kRadio = "Button";
    DWORD radio = BS_AUTORADIOBUTTON;
    // The interval field has a border, and the icon's frame is sunken.
    ExpectDialogTemplate(GetModuleHandleA(nullptr), IDD_CALIBRATION_CONDITIONS,
                         {DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, kCaption, 8, "MS Sans Serif"}, {
        {"Button", 23713, "Measurement Mode", {154, 126, 89, 51}, BS_GROUPBOX, true},
        {kRadio, 23704, "Reflectance", {159, 139, 73, 9}, radio, true},
        {kRadio, 23705, "Total Transmission", {159, 151, 73, 9}, radio, true},
        {kRadio, 23706, "Regular Transmission", {159, 163, 79, 9}, radio, true},
        {"Button", 23159, "UV-Filter", {150, 1, 134, 39}, BS_GROUPBOX, true},
        {kRadio, 23382, "100 % UV (Filter Off = UVINC)", {157, 11, 115, 10}, radio, true},
        {kRadio, 23381, "0 % UV (Filter FL40 = UVEXC)", {158, 24, 115, 10}, radio, true},
        {"Button", IDOK, "&Calibrate", {295, 3, 52, 23}, BS_DEFPUSHBUTTON, true},
        {"Button", IDCANCEL, "C&ancel", {295, 30, 52, 23}, BS_PUSHBUTTON, true},
        {"Button", 23778, "Abs.white...", {294, 91, 52, 23}, BS_PUSHBUTTON, true},
        {"Button", 23780, "Gloss table...", {294, 117, 52, 23}, BS_PUSHBUTTON, true},
        {"Edit", 23164, "", {143, 196, 26, 12}, ES_CENTER, true, WS_BORDER},
        {"Static", 23160, "", {101, 14, 21, 23}, SS_WHITEFRAME, true, SS_SUNKEN},
        {"Static", 23169, "", {101, 41, 47, 8}, SS_CENTER, true},
        {"Static", kNoId, "", {0, 191, 284, 2}, SS_ETCHEDHORZ, true},
        {"Static", kNoId, "Calibration time interval (hours) :", {7, 198, 137, 8}, SS_LEFT, true},
        {"Static", kNoId, "", {0, 211, 284, 2}, SS_ETCHEDHORZ, true},
        {"Static", 23173, "", {9, 219, 81, 8}, SS_LEFT, true},
        {"Static", 23172, "", {9, 233, 75, 8}, SS_LEFT, true},
        {"Static", 23174, "", {100, 219, 186, 10}, SS_LEFT, true},
        {"Static", 23178, "", {100, 233, 135, 8}, SS_LEFT, true},
        {"Static", 23175, "", {125, 219, 30, 8}, SS_LEFT, true},
        {"Static", 23179, "", {125, 232, 30, 8}, SS_LEFT, true},
        {"Static", 23176, "", {161, 219, 30, 8}, SS_LEFT, true},
        {"Static", 23177, "", {197, 219, 30, 8}, SS_LEFT, true},
        {"Static", 23180, "", {161, 232, 30, 8}, SS_LEFT, true},
        {"Static", 23181, "", {197, 232, 30, 8}, SS_LEFT, true},
        {kRadio, 23709, "Included", {23, 136, 43, 10}, radio, true},
        {kRadio, 23710, "Excluded", {23, 149, 45, 10}, radio, true},
        {"Button", kNoId, "Aperture", {9, 4, 89, 27}, BS_GROUPBOX, true},
        {kRadio, 23147, "Extra Large ", {13, 30, 67, 9}, radio, true},
        {kRadio, 23149, "Medium       ", {14, 17, 67, 9}, radio, true},
        {kRadio, 23150, "Large", {13, 46, 67, 9}, radio, true},
        {"Button", 23714, "Gloss", {16, 123, 89, 51}, BS_GROUPBOX, false},
        {kRadio, 23711, "Included", {15, 78, 43, 10}, radio, true},
        {kRadio, 23712, "Excluded", {15, 91, 45, 10}, radio, true},
        {"Button", 23715, "Specular", {8, 65, 89, 51}, BS_GROUPBOX, false},
    });
}

// For each tile prompt: its frame, its static texts in order, a single icon, the Ready and Cancel
// buttons, and a layout the operator reads left to right and top to bottom.
TEST(CalibrationDialogTemplates, PromptsItemByItem)
{
    // One expected prompt: its resource id, caption, the static texts in template order and the
    // name of its icon.
    struct Prompt {
        int id;
        const char* caption;
        std::vector<const char*> texts;
        const char* icon;
    } prompts[] = {
        {IDD_PROMPT_BLACK, "Prepare for calibration", {"Set black tile"}, "BLACKCARD"},
        {IDD_PROMPT_BLACK_TRANSMISSION, "TRANSMISSION: Blocking the lens ",
         {"1.  Place the transmission sample holder, contained in your black case, in the Transmission  "
          "Compartment.   Fit it over the guide rail on the optical bench.     ",
          "2.  Take the black cardboard  from the case and slide it in the sample holder.                       "
          "                  Slide the transmission compartment cover back"},
         "BLACKCARD"},
        {IDD_PROMPT_WHITE, "Prepare for calibration", {"Set white tile"}, "WhiteIcon"},
        {IDD_PROMPT_WHITE_TRANSMISSION, "TRANSMISSION:White Standard Calib.",
         {"1. Remove the black cardboard from the sample holder in the Transmission compartment. Slide the "
          "compartment cover back.                  ",
          "2. Position the White Standard over the measurement port  and measure it.",
          "WARNING:                                                       THE WHITE STANDARD SHOULD REMAIN "
          "AGAINST THE PORT FOR ALL TRANSMISSION READINGS"},
         "WhiteIcon"},
        {IDD_PROMPT_GREEN, "Prepare for calibration", {"Set green tile"}, "GreenIcon"},
    };
    // Each prompt's resource is read from the test program's own module.
    for (const Prompt& p : prompts) {
        DialogResource d = ReadDialogResource(GetModuleHandleA(nullptr), p.id);
        // Stops the test at the first missing prompt, since its items could not be read.
        ASSERT_TRUE(d.found) << p.id;
        // A caption, no system menu.
        ExpectDialogFrame(p.id, d, {DS_MODALFRAME | WS_POPUP | WS_CAPTION, WS_SYSMENU, p.caption, 8, "MS Sans Serif"});
        // texts keeps static texts in template order, icons keeps icon names, and buttons keeps
        // text, id and default mark, e.g. "&Ready 1 default".
        std::vector<std::string> texts, icons, buttons;
        for (const DialogResourceItem& item : d.items) {
            // Statics are split by the type bits of their style: an SS_ICON static names an icon,
            // any other static carries text.
            if (item.className == "Static" && (item.style & SS_TYPEMASK) == SS_ICON)
                icons.push_back(UpperCase(item.text));   // resource names know no case
            else if (item.className == "Static")
                texts.push_back(item.text);
            else if (item.className == "Button")
                buttons.push_back(item.text + " " + std::to_string(item.id) +
                                  ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? " default" : ""));
        }
        // Texts are compared whole, trailing spaces included, as the template holds them.
        EXPECT_EQ(std::vector<std::string>(p.texts.begin(), p.texts.end()), texts) << p.id;
        EXPECT_EQ(std::vector<std::string>{UpperCase(p.icon)}, icons) << p.id;
        // Ready must be id 1 and the default, Cancel id 2, which is what makes Enter answer Ready
        // and Esc Cancel.
        EXPECT_EQ((std::vector<std::string>{"&Ready 1 default", "&Cancel 2"}), buttons) << p.id;
        // Laid out as read: the icon left of the texts, the buttons below all of them.
        int textsLeft = 10000, textsBottom = 0, iconRight = 0, buttonsTop = 10000;
        for (const DialogResourceItem& item : d.items) {
            if (item.className == "Static" && (item.style & SS_TYPEMASK) == SS_ICON) {
                // units hold the position in left and top and the size in right and bottom, so the
                // icon's right edge is taken as 21 units past its left.
                iconRight = item.units.left + 21;
            } else if (item.className == "Static") {
                textsLeft = std::min<int>(textsLeft, item.units.left);
                // top + bottom is the text's lower edge, because bottom holds the height.
                textsBottom = std::max<int>(textsBottom, item.units.top + item.units.bottom);
            } else {
                buttonsTop = std::min<int>(buttonsTop, item.units.top);
                EXPECT_LE(item.units.left + item.units.right, d.units.right) << p.id << " inside the dialog";
            }
        }
        EXPECT_LE(iconRight, textsLeft) << p.id;
        EXPECT_LE(textsBottom, buttonsTop) << p.id;
    }
}

// Each case sets the driver object's modes, opens the dialog, reads it on its own thread and
// cancels it.
TEST_F(CalibrationDialogTest, WhatItShowsWhenItOpens)
{
    struct Case {
        const char* what;
        const char* catalog;
        // Written into the driver object before the dialog opens. The case "values outside the
        // lists" uses numbers that match no radio.
        int32_t specular, measMode, aperture, uvMode;
        // The calibrated conditions line. Specular 0 gives SCE and any other value SCI on d/8,
        // e.g. 7 gives SCI; the 45/0 geometry gives SCE even with 1.
        const char* conditions;
        int specularRadio;        // checked in the Specular group
        // 0 for a group where no radio is expected checked: no radio id is 0, so each comparison
        // below expects unchecked.
        int modeRadio;
        int apertureRadio;
        // uvMode 1 checks Included; 0, 2 and 3 all check Excluded.
        int uvRadio;
    } cases[] = {
        {"d/8, excluded", kD8, 0, 0, 2, 1, "UVEXC  MAV  SCE", IDC_SPECULAR_EXCLUDED, IDC_MODE_REFLECTANCE,
         IDC_APERTURE_MAV, IDC_UV_INCLUDED},
        {"d/8, included", kD8, 1, 0, 0, 0, "UVEXC  MAV  SCI", IDC_SPECULAR_INCLUDED, IDC_MODE_REFLECTANCE,
         IDC_APERTURE_XLAV, IDC_UV_EXCLUDED},
        {"d/8, total transmission", kD8, 0, 1, 1, 2, "UVEXC  MAV  SCE", IDC_SPECULAR_EXCLUDED,
         IDC_MODE_TOTAL_TRANSMISSION, IDC_APERTURE_LAV, IDC_UV_EXCLUDED},
        {"45/0 whatever the specular mode", kGeometry45, 1, 0, 2, 1, "UVEXC  MAV  SCE", IDC_SPECULAR_INCLUDED,
         IDC_MODE_REFLECTANCE, IDC_APERTURE_MAV, IDC_UV_INCLUDED},
        {"values outside the lists", kD8, 7, 9, 5, 3, "UVEXC  MAV  SCI", 0, 0, 0, IDC_UV_EXCLUDED},
    };
    for (const Case& c : cases) {
        // Connects afresh for each case, so each starts with its own driver object and a freshly
        // written settings file.
        Connect(c.catalog);
        Corvane& d = Device();
        d.nSpecular = c.specular;
        d.nMeasMode = c.measMode;
        d.nApertureSize = c.aperture;
        d.nUVMode = c.uvMode;
        // Set off the default of 8 so the field's text shows that it comes from the driver object.
        d.nCalibHours = 12;
        DialogView view;
        // Windows are counted before the run, so Window(first) is this case's dialog.
        size_t first = robot_.WindowCount();
        EXPECT_EQ(0, RunDialog([&view](HWND dialog) {
            view = ViewOf(dialog);
            Press(dialog, IDCANCEL);
        })) << c.what;
        RobotWindow w = robot_.Window(first);
        EXPECT_EQ(kCaption, w.caption) << c.what;
        // The robot lists all four buttons, hidden ones included, with their '&' marks dropped.
        EXPECT_EQ((std::vector<std::string>{"Calibrate", "Cancel", "Abs.white...", "Gloss table..."}), w.buttons);

        // Compares pointers, not text: c.catalog is always one of the two arrays, so this picks
        // the d/8 cases.
        bool d8 = c.catalog == kD8;
        std::vector<int> shown = {IDOK, IDCANCEL, IDC_CALIB_INTERVAL, IDC_CALIB_ICON_FRAME, IDC_CALIB_FIRMWARE,
                                  IDC_CALIB_CONDITION_LABEL, IDC_CALIB_TIME_LABEL, IDC_CALIB_CONDITIONS,
                                  IDC_CALIB_TIME, IDC_CALIB_SPARE_1, IDC_CALIB_SPARE_2, IDC_CALIB_SPARE_3,
                                  IDC_CALIB_SPARE_4, IDC_APERTURE_MAV};
        // Hidden on every geometry, including the mode, UV and two aperture radios that the dialog
        // still checks from the driver's values.
        std::vector<int> hidden = {23705, 23706, 23709, 23710, 23381, 23382, 23159, 23704, 23713, 23150, 23147,
                                   23780, 23778, IDC_CALIB_CONDITIONS_SPARE, IDC_CALIB_TIME_SPARE,
                                   IDC_CALIB_GLOSS_GROUP};
        for (int id : shown)
            EXPECT_TRUE(view.visible[id]) << c.what << ": " << id;
        for (int id : hidden)
            EXPECT_FALSE(view.visible[id]) << c.what << ": " << id;
        for (int id : {IDC_CALIB_SPECULAR_GROUP, IDC_SPECULAR_INCLUDED, IDC_SPECULAR_EXCLUDED})
            EXPECT_EQ(d8, view.visible[id]) << c.what << ": the Specular group shows on d/8 only, " << id;

        EXPECT_EQ("Calibration condition:", view.text[IDC_CALIB_CONDITION_LABEL]) << c.what;
        EXPECT_EQ("Calibration time:", view.text[IDC_CALIB_TIME_LABEL]) << c.what;
        EXPECT_EQ(c.conditions, view.text[IDC_CALIB_CONDITIONS]) << c.what;
        EXPECT_EQ(LocalMinutes(kCalibratedAt), view.text[IDC_CALIB_TIME]) << c.what;
        EXPECT_EQ("12", view.text[IDC_CALIB_INTERVAL]) << c.what;
        EXPECT_EQ("2.14.3 (b 1022)", view.text[IDC_CALIB_FIRMWARE]) << c.what;
        // The default button holds the focus, so Enter at once starts Calibrate.
        EXPECT_EQ(IDOK, view.focus) << c.what << ": the focus on Calibrate";

        for (int id : {IDC_SPECULAR_INCLUDED, IDC_SPECULAR_EXCLUDED})
            EXPECT_EQ(id == c.specularRadio, view.checked[id]) << c.what << ": " << id;
        for (int id : {IDC_MODE_REFLECTANCE, IDC_MODE_TOTAL_TRANSMISSION, IDC_MODE_REGULAR_TRANSMISSION})
            EXPECT_EQ(id == c.modeRadio, view.checked[id]) << c.what << ": " << id;
        for (int id : {IDC_APERTURE_XLAV, IDC_APERTURE_LAV, IDC_APERTURE_MAV})
            EXPECT_EQ(id == c.apertureRadio, view.checked[id]) << c.what << ": " << id;
        for (int id : {IDC_UV_EXCLUDED, IDC_UV_INCLUDED})
            EXPECT_EQ(id == c.uvRadio, view.checked[id]) << c.what << ": " << id;
        // Transmission Included is checked for any nonzero mode, e.g. 9 in the last case; Excluded
        // never opens checked.
        EXPECT_EQ(c.measMode != 0, view.checked[IDC_CALIB_TRANSMISSION_INCLUDED]) << c.what;
        EXPECT_FALSE(view.checked[IDC_CALIB_TRANSMISSION_EXCLUDED]) << c.what;
    }
}

// A driver object never calibrated shows an empty time; the two display functions do nothing and
// log nothing when called without a dialog.
TEST_F(CalibrationDialogTest, NeverCalibratedShowsNoTimeAndLogsWhatItWrites)
{
    LogEnvironment log("1");
    // 0 is the never-calibrated time here, and the time field must come out empty for it.
    Device().tCalibTime = 0;
    DialogView view;
    RunDialog([&view](HWND dialog) {
        view = ViewOf(dialog);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ("", view.text[IDC_CALIB_TIME]);
    std::vector<std::string> messages = LogMessages(log.ReadLog());
    // The conditions are written exactly once while the dialog opens.
    EXPECT_EQ(1, std::count(messages.begin(), messages.end(), "UNI_WritingCalibratedConds"));
    // Called with no dialog: the log must not grow, so neither function reached its logging.
    UNI_WritingCalibratedConds(nullptr);
    ShowCalibratedConds(nullptr, 1);
    EXPECT_EQ(messages.size(), LogMessages(log.ReadLog()).size()) << "no dialog: nothing done, nothing logged";
}

// Cancel after changing every kind of control leaves the driver object, the settings file and the
// validity mark as they were. It marks the measurement as failed and zeroes the spectrum.
TEST_F(CalibrationDialogTest, CancelDiscardsTheSpectrumAndChangesNothing)
{
    // Filled with 0.5 so that Cancel's zeroing shows.
    std::fill(std::begin(fReflectance), std::end(fReflectance), 0.5f);
    Corvane& d = Device();
    // Cancel is expected to set it to 1, so it starts from 0.
    d.nMeasureFailed = 0;
    // Deleted so that any write made by Cancel would bring the file back.
    DeleteFileA(SettingsFile().c_str());
    RunDialog([](HWND dialog) {
        // The Specular radios are visible and take a real click; the hidden UV and mode radios
        // only get the command a click would send.
        Click(dialog, IDC_SPECULAR_INCLUDED);
        Command(dialog, IDC_UV_EXCLUDED);
        Command(dialog, IDC_MODE_TOTAL_TRANSMISSION);
        SetDlgItemTextA(dialog, IDC_CALIB_INTERVAL, "20");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(0, sequenceSeen.calls);
    // The values Connect left: specular 0, reflectance 0, aperture 2, UV 1 and an 8-hour interval,
    // none changed by the choices above.
    EXPECT_EQ(0, d.nSpecular);
    EXPECT_EQ(0, d.nMeasMode);
    EXPECT_EQ(2, d.nApertureSize);
    EXPECT_EQ(1, d.nUVMode);
    EXPECT_EQ(8, d.nCalibHours);
    EXPECT_EQ(1, d.nMeasureFailed);
    EXPECT_TRUE(std::all_of(std::begin(fReflectance), std::end(fReflectance), [](float v) { return v == 0.0f; }));
    EXPECT_FALSE(FileExists(SettingsFile())) << "nothing written";
    // No condition was stored, so nothing ended the calibration made at kCalibratedAt.
    EXPECT_FALSE(calibrationValidity.NeedsCalibration());
}

// Calibrate stores the interval (written), then the conditions, then starts the sequence.
// A changed condition ends the calibration made under the old ones until the new one has
// succeeded; the specular mode brings back the time kept for it.
TEST_F(CalibrationDialogTest, CalibrateStoresTheChoiceThenStartsTheSequence)
{
    // One choice made before Calibrate and what the sequence must then find.
    struct Case {
        const char* what;
        std::function<void(HWND)> choose;
        int32_t specular, measMode, aperture, uvMode;
        // The driver's calibration time when the sequence starts. It is kIncludedAt where the
        // specular mode went to Included, and 0 where a UV, aperture or mode change cleared it.
        int64_t calibTime;
        bool marked;
        // The two times read back from the file. A UV, aperture or regular transmission change
        // writes 0 to both; a specular switch keeps both as stored.
        int storedExcluded, storedIncluded;
        // Captions of the windows after the dialog. Only the extra large aperture opens any: its
        // warning and the port plate warning.
        std::vector<std::string> boxes;
    } cases[] = {
        {"nothing changed", [](HWND) {}, 0, 0, 2, 1, kCalibratedAt, false, int(kCalibratedAt), int(kIncludedAt), {}},
        {"specular included", [](HWND dialog) { Click(dialog, IDC_SPECULAR_INCLUDED); }, 1, 0, 2, 1, kIncludedAt,
         true, int(kCalibratedAt), int(kIncludedAt), {}},
        {"UV excluded", [](HWND dialog) { Command(dialog, IDC_UV_EXCLUDED); }, 0, 0, 2, 0, 0, true, 0, 0, {}},
        {"extra large aperture", [](HWND dialog) { Command(dialog, IDC_APERTURE_XLAV); }, 0, 0, 0, 1, 0, true, 0, 0,
         {"Warning: 23010", "Corvane"}},
        {"regular transmission", [](HWND dialog) { Command(dialog, IDC_MODE_REGULAR_TRANSMISSION); }, 1, 2, 2, 1, 0,
         true, 0, 0, {}},
        {"transmission and back", [](HWND dialog) {
             // Total transmission moves specular to Included, and going back to reflectance keeps
             // it there: the case ends with specular 1 and the included time.
             Command(dialog, IDC_MODE_TOTAL_TRANSMISSION);
             Command(dialog, IDC_MODE_REFLECTANCE);
         }, 1, 0, 2, 1, kIncludedAt, true, int(kCalibratedAt), int(kIncludedAt), {}},
    };
    for (const Case& c : cases) {
        // Each case reconnects and resets both the validity mark and the record, so nothing
        // carries from the case before.
        Connect(kD8);
        calibrationValidity.Clear();
        sequenceSeen = SequenceSeen();
        size_t first = robot_.WindowCount();
        HWND dialogSeen = nullptr;
        RunDialog([&](HWND dialog) {
            dialogSeen = dialog;
            c.choose(dialog);
            // Every case sets 24 before Calibrate, so both the driver and the file must show 24
            // whatever else was chosen.
            SetDlgItemTextA(dialog, IDC_CALIB_INTERVAL, "24");
            Press(dialog, IDOK);
        });
        ASSERT_EQ(1, sequenceSeen.calls) << c.what;
        EXPECT_EQ(dialogSeen, sequenceSeen.owner) << c.what << ": the prompts belong to the dialog";
        EXPECT_EQ(24, sequenceSeen.hours) << c.what;
        EXPECT_EQ(24, sequenceSeen.storedHours) << c.what << ": the interval is written first";
        EXPECT_EQ(c.specular, sequenceSeen.specular) << c.what;
        EXPECT_EQ(c.measMode, sequenceSeen.measMode) << c.what;
        EXPECT_EQ(c.aperture, sequenceSeen.aperture) << c.what;
        EXPECT_EQ(c.uvMode, sequenceSeen.uvMode) << c.what;
        EXPECT_EQ(c.calibTime, sequenceSeen.calibTime) << c.what;
        EXPECT_EQ(c.marked, sequenceSeen.marked) << c.what;
        EXPECT_EQ(c.storedExcluded, FileInt("CalibTime_EXC")) << c.what;
        EXPECT_EQ(c.storedIncluded, FileInt("CalibTime_INC")) << c.what;
        // first + 1 leaves the conditions dialog itself out, keeping only the boxes its choices
        // opened.
        std::vector<std::string> boxes = CaptionsSince(first + 1);
        EXPECT_EQ(c.boxes, boxes) << c.what;
    }
}

// A double click on Calibrate, or Cancel pressed while the calibration runs, reaches the
// dialog through the waits of the calibration: neither starts a second calibration inside
// the first nor ends the dialog under it.
TEST_F(CalibrationDialogTest, CommandsWhileTheCalibrationRunsAreIgnored)
{
    // Both are what Cancel changes, so any Cancel taken during the calibration would show here.
    std::fill(std::begin(fReflectance), std::end(fReflectance), 0.5f);
    Device().nMeasureFailed = 0;
    // Sent from inside the sequence, while the dialog procedure is still in its handling of
    // Calibrate: a second Calibrate, then Cancel.
    whileCalibrating = [](HWND dialog) {
        Command(dialog, IDOK);
        Command(dialog, IDCANCEL);
    };
    // No Cancel follows: the run ends with the calibration started here.
    RunDialog([](HWND dialog) { Press(dialog, IDOK); });
    // Cleared at once so the hook cannot reach any dialog shown later in this test.
    whileCalibrating = nullptr;
    EXPECT_EQ(1, sequenceSeen.calls) << "one calibration";
    EXPECT_EQ(0, Device().nMeasureFailed) << "Cancel did not run";
    EXPECT_EQ(0.5f, fReflectance[0]) << "Cancel did not run";
}

// Calibrate's own check of the interval waits in its error box as well: a Calibrate queued
// behind the box (a second click, Enter) is not taken, where it would calibrate with the 8
// the check has put back.
TEST_F(CalibrationDialogTest, CalibrateQueuedBehindTheIntervalErrorIsIgnored)
{
    // On the error box the robot posts Calibrate to the dialog, OK to the box, then Cancel to the
    // dialog. Posted messages are served by the box's own loop in that order, so Calibrate arrives
    // while the box is still open.
    robot_.Expect(RobotAnswer::Run([](HWND box, const RobotWindow&) {
                      HWND dialog = GetWindow(box, GW_OWNER);
                      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                      PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                      return RobotAnswer::kLeaveOpen;
                  }).For("Error: 23008"));
    RunDialog([](HWND dialog) {
        HWND field = GetDlgItem(dialog, IDC_CALIB_INTERVAL);
        SetFocus(field);
        SetWindowTextA(field, "0");
        // The field keeps the focus, so only Calibrate's own check of the interval sees the 0.
        Command(dialog, IDOK);   // Enter
    });
    // Only one error box: a Calibrate taken after the 8 was put back would have calibrated, not
    // opened a second box.
    EXPECT_EQ((std::vector<std::string>{kCaption, "Error: 23008"}), CaptionsSince(0));
    EXPECT_EQ(0, sequenceSeen.calls) << "no calibration with the interval put back";
    // -1 means CalibHours was never written, not even the 8 put back.
    EXPECT_EQ(-1, FileInt("CalibHours")) << "nothing stored";
}

// The status check of an aperture click waits as the calibration does: Enter and Esc that
// reach the dialog then start no calibration inside the click and do not end the dialog
// under it.
TEST_F(CalibrationDialogTest, CommandsWhileTheStatusCheckWaitsAreIgnored)
{
    // Handed to Connect, which owns it; the plain pointer is kept to set its hook.
    auto* device = new StatusWaitingCorvane;
    Connect(kD8, device);
    std::fill(std::begin(fReflectance), std::end(fReflectance), 0.5f);
    device->nMeasureFailed = 0;
    int checks = 0;
    float reflectanceAfterTheClick = 0.0f;
    RunDialog([&](HWND dialog) {
        // Set inside the steps because the hook needs the dialog's handle; it sends Enter and Esc
        // as the dialog would get them.
        device->whileChecking = [&checks, dialog] {
            ++checks;
            Command(dialog, IDOK);       // Enter
            Command(dialog, IDCANCEL);   // Esc
        };
        // An aperture click, sent as a command, runs exactly one status check, and the hook fires
        // from inside it.
        Command(dialog, IDC_APERTURE_XLAV);
        // Cleared before the real Cancel, so only the aperture click's check sends the two
        // commands.
        device->whileChecking = nullptr;
        // Read before the real Cancel below zeroes the spectrum: 0.5 here means the Esc sent
        // during the check was not taken.
        reflectanceAfterTheClick = fReflectance[0];
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(1, checks) << "the click checked the status";
    EXPECT_EQ(0, sequenceSeen.calls) << "no calibration inside the click";
    EXPECT_EQ(0.5f, reflectanceAfterTheClick) << "Cancel did not run inside the click";
    // Still 2: the click only chose, and the Calibrate sent inside it started nothing that stored
    // the choice.
    EXPECT_EQ(2, Device().nApertureSize) << "nothing stored";
}

// An operation that waits and fails with an exception leaves the dialog as it was: Cancel
// still ends it (a dialog that ignored it for good kept the host in spCalibration).
TEST_F(CalibrationDialogTest, AnOperationEndedByAnExceptionLeavesTheDialogWorking)
{
    // Each case starts one operation that ends by an exception, then sends Cancel.
    struct Case {
        const char* what;
        std::function<void(HWND)> start;
    } cases[] = {
        {"Calibrate", [](HWND dialog) { Command(dialog, IDOK); }},
        {"aperture click", [](HWND dialog) { Command(dialog, IDC_APERTURE_LAV); }},
    };
    for (const Case& c : cases) {
        auto* device = new StatusWaitingCorvane;
        Connect(kD8, device);
        device->nMeasureFailed = 0;
        exceptionCaught = false;
        bool cancelled = false;
        RunDialog(
            [&](HWND dialog) {
                // Any status check inside the operation throws as well, so whichever comes first,
                // status check or sequence, the operation ends by OperationFailed.
                device->whileChecking = [] { throw OperationFailed(); };
                // The exception leaves the procedure through FailingProcedure, which catches it,
                // so SendMessage returns here and the steps go on.
                c.start(dialog);
                device->whileChecking = nullptr;
                // Sent as a command, so the test does not wait on a press the dialog might not
                // take.
                Command(dialog, IDCANCEL);
                // Cancel sets nMeasureFailed to 1, so 1 shows that it ran and ended the dialog.
                cancelled = Device().nMeasureFailed == 1;
                if (!cancelled)
                    EndDialog(dialog, 0);   // the test ends what the operator could not
            },
            nullptr, FailingProcedure);
        EXPECT_TRUE(exceptionCaught) << c.what;
        EXPECT_TRUE(cancelled) << c.what << ": Cancel ended the dialog";
    }
}

// Each aperture command shows its plate warning, owned by the dialog. A plate other than the
// driver's medium one adds the port plate warning, owned by the host's window; nothing is stored.
TEST_F(CalibrationDialogTest, ApertureRadiosWarnAboutThePlate)
{
    struct Case {
        int radio;
        const char* warning;
        const char* text;
        // Only the medium plate matches the driver object's aperture 2, so only its case expects
        // no second warning.
        bool plateWarning;   // the chosen aperture is not the driver object's (medium)
    } cases[] = {
        {IDC_APERTURE_XLAV, "Warning: 23010", "Set the (XLAV) very large aperture plate at your instrument", true},
        {IDC_APERTURE_LAV, "Warning: 23011", "Set the (LAV) large or normal aperture plate at your instrument", true},
        {IDC_APERTURE_MAV, "Warning: 23012", "Set the (MAV) medium aperture plate at your instrument", false},
    };
    for (const Case& c : cases) {
        Connect(kD8);
        // A host window that receives the port plate warning through hTargetWindow; it is
        // destroyed after each case.
        HWND target = CreateWindowA("STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                    nullptr, nullptr);
        hTargetWindow = target;
        size_t first = robot_.WindowCount();
        DialogView view;
        HWND dialogSeen = nullptr;
        RunDialog([&](HWND dialog) {
            dialogSeen = dialog;
            // Sent as a command, so the check the view shows next is the dialog's own doing, not
            // the radio's.
            Command(dialog, c.radio);
            view = ViewOf(dialog);
            Press(dialog, IDCANCEL);
        });
        hTargetWindow = nullptr;
        DestroyWindow(target);
        // The dialog, its plate warning and, with a different plate, the port plate warning: 3
        // windows or 2.
        ASSERT_EQ(c.plateWarning ? 3u : 2u, robot_.WindowCount() - first) << c.radio;
        RobotWindow warning = robot_.Window(first + 1);
        EXPECT_EQ(c.warning, warning.caption);
        EXPECT_EQ(c.text, warning.text);
        EXPECT_EQ(dialogSeen, warning.owner);
        if (c.plateWarning) {
            RobotWindow plate = robot_.Window(first + 2);
            EXPECT_EQ("Corvane", plate.caption);
            EXPECT_EQ("The port plate currently in device is not valid.\nPlease re-calibrate.", plate.text);
            EXPECT_EQ(target, plate.owner) << "the port plate warning belongs to the host's window";
        }
        for (int id : {IDC_APERTURE_XLAV, IDC_APERTURE_LAV, IDC_APERTURE_MAV})
            EXPECT_EQ(id == c.radio, view.checked[id]) << c.radio << ": " << id;
        // 2 is the aperture Connect left.
        EXPECT_EQ(2, Device().nApertureSize) << "only Calibrate stores the choice";
    }
}

// The mode radios switch the Transmission pair, and the Specular radios change the time shown.
// Both are read from the dialog after each change.
TEST_F(CalibrationDialogTest, ModeAndSpecularRadios)
{
    DialogView transmission, reflectance, included, excluded;
    LogEnvironment log("1");
    RunDialog([&](HWND dialog) {
        Command(dialog, IDC_MODE_TOTAL_TRANSMISSION);
        transmission = ViewOf(dialog);
        Command(dialog, IDC_MODE_REFLECTANCE);
        reflectance = ViewOf(dialog);
        Click(dialog, IDC_SPECULAR_INCLUDED);
        included = ViewOf(dialog);
        Click(dialog, IDC_SPECULAR_EXCLUDED);
        excluded = ViewOf(dialog);
        Press(dialog, IDCANCEL);
    });
    // Total transmission checks Included and hides Excluded; back to reflectance brings Excluded
    // back into view.
    EXPECT_TRUE(transmission.checked[IDC_CALIB_TRANSMISSION_INCLUDED]);
    EXPECT_FALSE(transmission.visible[IDC_CALIB_TRANSMISSION_EXCLUDED]);
    EXPECT_TRUE(reflectance.visible[IDC_CALIB_TRANSMISSION_EXCLUDED]) << "back to reflectance: Excluded again";
    // Each specular mode shows the time kept for it; the conditions follow the mode in force.
    EXPECT_EQ(LocalMinutes(kIncludedAt), included.text[IDC_CALIB_TIME]);
    // Still SCE after Included was clicked: the conditions line shows the mode in force, not the
    // radio.
    EXPECT_EQ("UVEXC  MAV  SCE", included.text[IDC_CALIB_CONDITIONS]);
    EXPECT_EQ(LocalMinutes(kCalibratedAt), excluded.text[IDC_CALIB_TIME]);
    std::vector<std::string> messages = LogMessages(log.ReadLog());
    EXPECT_EQ(2, std::count(messages.begin(), messages.end(), "ShowCalibratedConds"));
}

// The interval field takes 1 to 32 hours, checked when it loses the focus and again on
// Calibrate, which Enter presses without the field losing the focus.
TEST_F(CalibrationDialogTest, IntervalFieldWhenItLosesTheFocus)
{
    // One text typed into the field, with the box its loss of focus must open, if any.
    struct Case {
        const char* typed;
        const char* error;   // empty: taken
        // The expected text of the error box; 23008 covers 0, negatives and non-numbers, 23007
        // anything above 32.
        const char* text;
    } cases[] = {
        {"0", "Error: 23008", "Number must be bigger than 0"},
        {"-3", "Error: 23008", "Number must be bigger than 0"},
        {"abc", "Error: 23008", "Number must be bigger than 0"},
        {"33", "Error: 23007", "Number must be smaller than 32"},
        {"32", "", ""},
        {"1", "", ""},
    };
    for (const Case& c : cases) {
        size_t first = robot_.WindowCount();
        std::string after;
        int focus = 0;
        HWND dialogSeen = nullptr;
        RunDialog([&](HWND dialog) {
            dialogSeen = dialog;
            TypeIntervalAndLeave(dialog, c.typed);
            after = ItemText(dialog, IDC_CALIB_INTERVAL);
            focus = GetDlgCtrlID(GetFocus());
            Press(dialog, IDCANCEL);
        });
        // An empty error string means the text is taken.
        bool rejected = *c.error != '\0';
        // A rejected text opens exactly one box besides the dialog; a taken one opens none.
        ASSERT_EQ(rejected ? 2u : 1u, robot_.WindowCount() - first) << c.typed;
        // A rejected text is replaced by "8", the driver's interval; e.g. "33" opens 23007 and
        // leaves "8". A taken text stays as typed.
        EXPECT_EQ(rejected ? "8" : c.typed, after) << c.typed;
        // After a rejection the focus goes back to the field; after an accepted text it stays on
        // Cancel, where it was moved.
        EXPECT_EQ(rejected ? IDC_CALIB_INTERVAL : IDCANCEL, focus) << c.typed;
        if (rejected) {
            RobotWindow box = robot_.Window(first + 1);
            EXPECT_EQ(c.error, box.caption) << c.typed;
            EXPECT_EQ(c.text, box.text) << c.typed;
            EXPECT_EQ(RobotIcon::Exclamation, box.icon) << c.typed;
            EXPECT_EQ(dialogSeen, box.owner) << c.typed;
        }
        // 8 is the interval Connect left; leaving the field changed only its text.
        EXPECT_EQ(8, Device().nCalibHours) << "Cancel stores no interval";
    }
}

TEST_F(CalibrationDialogTest, EnterWithAnIntervalOutOfRangeKeepsTheDialogOpen)
{
    // Texts Calibrate must reject while the field keeps the focus: 0 and -1 give 23008, 99999
    // gives 23007.
    struct Case { const char* typed; const char* error; } cases[] = {
        {"0", "Error: 23008"}, {"-1", "Error: 23008"}, {"99999", "Error: 23007"},
    };
    for (const Case& c : cases) {
        sequenceSeen = SequenceSeen();
        // Deleted so that CalibHours can come only from this case's second Calibrate.
        DeleteFileA(SettingsFile().c_str());
        size_t first = robot_.WindowCount();
        std::string after;
        // -1 until the steps read the count, so a run that never reached them cannot pass as 0.
        int callsAfterFirstEnter = -1;
        RunDialog([&](HWND dialog) {
            HWND field = GetDlgItem(dialog, IDC_CALIB_INTERVAL);
            SetFocus(field);
            SetWindowTextA(field, c.typed);
            // Enter with the focus in the field: the dialog presses its default button.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
            after = ItemText(dialog, IDC_CALIB_INTERVAL);
            // Read before the second Calibrate, to tell the rejected Enter from the accepted press
            // that follows.
            callsAfterFirstEnter = sequenceSeen.calls;
            // The second Calibrate finds "8" in the field and is taken: it calibrates with 8 and
            // writes 8.
            Press(dialog, IDOK);   // now with the 8 put back
        });
        EXPECT_EQ(0, callsAfterFirstEnter) << c.typed << ": no calibration with that interval";
        EXPECT_EQ("8", after) << c.typed;
        // Checked before Window(first + 1) is read, since the error box must exist for that index.
        ASSERT_LE(first + 2, robot_.WindowCount()) << c.typed;
        EXPECT_EQ(c.error, robot_.Window(first + 1).caption) << c.typed;
        EXPECT_EQ(1, sequenceSeen.calls) << c.typed;
        EXPECT_EQ(8, sequenceSeen.hours) << c.typed;
        EXPECT_EQ(8, FileInt("CalibHours")) << c.typed;
    }
}

// The interval field's whole text is the number, however the operator goes on: Calibrate
// clicked (the field loses the focus to the button), Enter (it keeps the focus), or moving
// to another control. A sign and leading zeros are part of a number; digits far beyond 32
// are above 32; a text that only starts with a number, or none at all, is no number.
TEST_F(CalibrationDialogTest, IntervalFieldReadsItsWholeText)
{
    // One text, the error it must open whichever way the operator goes on, and the hours a taken
    // text gives.
    struct Case {
        const char* typed;
        int error;   // 0: taken
        int32_t hours;
    } cases[] = {
        {"99999999999", 23007, 0}, {"4294967297", 23007, 0}, {"-99999999999", 23008, 0},
        {"1e3", 23008, 0},         {"8h", 23008, 0},         {"", 23008, 0},
        {"+5", 0, 5},              {"007", 0, 7},            {" 12 ", 0, 12},
    };
    // The three ways the field can be left behind, with the names SCOPED_TRACE attaches to any
    // failure.
    enum Way { kCalibrateClicked, kEnter, kLeaving };
    const char* const wayNames[] = {"Calibrate", "Enter", "leaving the field"};
    for (const Case& c : cases) {
        for (Way way : {kCalibrateClicked, kEnter, kLeaving}) {
            SCOPED_TRACE(std::string("'") + c.typed + "', " + wayNames[way]);
            sequenceSeen = SequenceSeen();
            size_t first = robot_.WindowCount();
            std::string after;
            RunDialog([&](HWND dialog) {
                HWND field = GetDlgItem(dialog, IDC_CALIB_INTERVAL);
                SetFocus(field);
                SetWindowTextA(field, c.typed);
                if (way == kCalibrateClicked)
                    Click(dialog, IDOK);
                else if (way == kEnter)
                    Command(dialog, IDOK);
                else
                    SetFocus(GetDlgItem(dialog, IDCANCEL));
                after = ItemText(dialog, IDC_CALIB_INTERVAL);
                Press(dialog, IDCANCEL);
            });
            std::vector<std::string> boxes = CaptionsSince(first + 1);
            // Exactly one box, even where the click first takes the focus from the field and then
            // sends Calibrate: the two checks must not both open one.
            if (c.error) {
                EXPECT_EQ(std::vector<std::string>{"Error: " + std::to_string(c.error)}, boxes);
                // "8" is the driver's interval put back after the rejection.
                EXPECT_EQ("8", after) << "the replacement put back";
                EXPECT_EQ(0, sequenceSeen.calls) << "no calibration with that text";
            } else {
                EXPECT_TRUE(boxes.empty());
                // Leaving the field only checks it; Calibrate, clicked or by Enter, starts the
                // sequence once with the number read.
                EXPECT_EQ(way == kLeaving ? 0 : 1, sequenceSeen.calls);
                if (way != kLeaving) {
                    EXPECT_EQ(c.hours, sequenceSeen.hours);
                }
            }
        }
    }
}

TEST_F(CalibrationDialogTest, AbsoluteWhiteButtonOpensItsDialog)
{
    // Both tables are filled with known values before the Abs.white dialog opens over the
    // conditions dialog.
    std::fill(std::begin(Device().fAbsWhiteSE), std::end(Device().fAbsWhiteSE), 95.0f);
    std::fill(std::begin(Device().fAbsWhiteSI), std::end(Device().fAbsWhiteSI), 96.0f);
    size_t first = robot_.WindowCount();
    HWND dialogSeen = nullptr;
    // Queued before the run, so the robot cancels the absolute white dialog as soon as it appears.
    robot_.Expect(RobotAnswer::PressId(IDCANCEL).For("Input of absolute white values"));
    RunDialog([&](HWND dialog) {
        dialogSeen = dialog;
        // The Abs.white button is hidden, so it gets only the command a click would send.
        Command(dialog, IDC_CALIB_ABS_WHITE);
        Press(dialog, IDCANCEL);
    });
    // The conditions dialog and the absolute white dialog, the latter owned by the former.
    ASSERT_EQ(2u, robot_.WindowCount() - first);
    EXPECT_EQ("Input of absolute white values", robot_.Window(first + 1).caption);
    EXPECT_EQ(dialogSeen, robot_.Window(first + 1).owner);
}

TEST_F(CalibrationDialogTest, WithoutADriverObjectItShowsAndChangesNothing)
{
    // device_ still owns the object; only the global the dialog reads is cleared.
    pInstrument = nullptr;
    DialogView view;
    RunDialog([&view](HWND dialog) {
        view = ViewOf(dialog);
        // Even Calibrate starts no sequence when there is no driver object.
        Press(dialog, IDOK);
    });
    EXPECT_EQ(0, sequenceSeen.calls);
    EXPECT_EQ("", view.text[IDC_CALIB_CONDITIONS]);
    // With no driver object, the dialog shows no conditions and the Specular group stays hidden.
    EXPECT_FALSE(view.visible[IDC_CALIB_SPECULAR_GROUP]);
}

// The prompts: Ready ends them with 1, Cancel and Esc with 0; each belongs to its owner.
TEST_F(CalibrationDialogTest, PromptsAnswerReadyOrCancel)
{
    // A plain host window that owns the prompts; each prompt's owner is checked against it.
    HWND owner = CreateWindowA("STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                               nullptr);
    // Icon names are given here in upper case, as the template test compares them; LoadIconA finds
    // resources by name in either case.
    struct Case { int id; const char* caption; const char* firstText; const char* icon; } prompts[] = {
        {IDD_PROMPT_BLACK, "Prepare for calibration", "Set black tile", "BLACKCARD"},
        {IDD_PROMPT_BLACK_TRANSMISSION, "TRANSMISSION: Blocking the lens ", "1.  Place the transmission", "BLACKCARD"},
        {IDD_PROMPT_WHITE, "Prepare for calibration", "Set white tile", "WHITEICON"},
        {IDD_PROMPT_WHITE_TRANSMISSION, "TRANSMISSION:White Standard Calib.", "1. Remove the black", "WHITEICON"},
        {IDD_PROMPT_GREEN, "Prepare for calibration", "Set green tile", "GREENICON"},
    };
    for (const Case& p : prompts) {
        // Each prompt is answered three ways: Ready, Cancel, and Esc pressed as a key.
        struct { const char* answer; bool ready; } answers[] = {{"Ready", true}, {"Cancel", false}, {"Esc", false}};
        for (const auto& a : answers) {
            size_t first = robot_.WindowCount();
            HICON shown = nullptr;
            std::string answer = a.answer;
            // The robot's answer first reads the handle of the icon the prompt shows, from its
            // SS_ICON static.
            robot_.Expect(RobotAnswer::Run([&shown, answer](HWND prompt, const RobotWindow&) {
                for (HWND child = GetWindow(prompt, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                        shown = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
                // Returning a button id answers with that button; only Esc is left to the key
                // below.
                if (answer != "Esc")
                    return answer == "Ready" ? IDOK : IDCANCEL;
                // Posted once the prompt shows, to the control with the focus, as a key press
                // would reach it; the dialog manager turns Esc into Cancel.
                WhenShownHook::Run(prompt, [prompt] {
                    PostMessageA(GetFocus() ? GetFocus() : prompt, WM_KEYDOWN, VK_ESCAPE, 0);
                });
                return RobotAnswer::kLeaveOpen;
            }));
            // RunPromptDialog gives true for Ready, false for Cancel and Esc.
            EXPECT_EQ(a.ready, RunPromptDialog(owner, p.id)) << p.id << " " << a.answer;
            ASSERT_EQ(1u, robot_.WindowCount() - first) << p.id;
            RobotWindow w = robot_.Window(first);
            EXPECT_EQ(p.caption, w.caption) << p.id;
            ASSERT_FALSE(w.statics.empty()) << p.id;
            // find returning 0 means the first static starts with the expected text; the long
            // transmission texts are checked only by their start.
            EXPECT_EQ(0u, w.statics.front().find(p.firstText)) << p.id << ": " << w.statics.front();
            EXPECT_EQ((std::vector<std::string>{"Ready", "Cancel"}), w.buttons) << p.id;
            EXPECT_EQ(owner, w.owner) << p.id;
            // A shared icon loaded again from the same module gives the same handle, so the shown
            // icon must be the named one.
            EXPECT_EQ(LoadIconA(hResources, p.icon), shown) << p.id << ": the named icon of the driver";
        }
    }
    DestroyWindow(owner);
}

// Pictures of the dialogs of a calibration, as the operator sees them.
namespace {

// The driver object a conditions picture shows: calibrated with the medium plate, UV
// excluded, firmware known.
void PrepareConditions(Corvane& device, const char* catalog, int32_t specular)
{
    CopyText(device.szCatalogNumber, catalog);
    device.nSpecular = specular;
    device.tCalibTime = kCalibratedAt;
    device.dPortPlateSizeInchesAtCalibrate = 0.5;
    device.nUVModeAtCalibrate = 0;
}

// Replaces szFirmwareFull for its own lifetime and writes the old text back when destroyed.
class FirmwareText {
public:
    // The old text is saved before the new one is copied in, so the destructor can write it back.
    explicit FirmwareText(const char* text) { CopyText(saved_, szFirmwareFull); CopyText(szFirmwareFull, text); }
    ~FirmwareText() { CopyText(szFirmwareFull, saved_); }

private:
    // A buffer for the saved firmware text.
    char saved_[18] = {0};
};
} // namespace

TEST_F(DialogPictures, CalibrationConditions45)
{
    // Specular 0 on the 45/0 geometry: SCE, and the Specular group hidden.
    PrepareConditions(Device(), kGeometry45, 0);
    // Kept for the whole test, so the picture shows this firmware text.
    FirmwareText firmware("2.14.3");
    ShownDialog d(IDD_CALIBRATION_CONDITIONS, Calibration);
    ASSERT_NE(nullptr, d.get());
    EXPECT_EQ("UVEXC  MAV  SCE", ItemText(d.get(), IDC_CALIB_CONDITIONS));
    EXPECT_EQ(LocalMinutes(kCalibratedAt), ItemText(d.get(), IDC_CALIB_TIME));
    // The 45/0 geometry hides the Specular group.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d.get(), IDC_CALIB_SPECULAR_GROUP)));
    SavePicture(d.get(), "calibration-conditions-45");
}

TEST_F(DialogPictures, CalibrationConditionsD8)
{
    // Specular 1 on d/8: SCI in the conditions line and Included checked.
    PrepareConditions(Device(), kD8, 1);
    FirmwareText firmware("2.14.3");
    ShownDialog d(IDD_CALIBRATION_CONDITIONS, Calibration);
    ASSERT_NE(nullptr, d.get());
    EXPECT_EQ("UVEXC  MAV  SCI", ItemText(d.get(), IDC_CALIB_CONDITIONS));
    // d/8 shows the Specular group.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d.get(), IDC_CALIB_SPECULAR_GROUP)));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d.get(), IDC_SPECULAR_INCLUDED));
    SavePicture(d.get(), "calibration-conditions-d8");
}

TEST_F(DialogPictures, TilePrompts)
{
    struct { int id; const char* name; } prompts[] = {
        {IDD_PROMPT_BLACK, "prompt-black"},
        {IDD_PROMPT_WHITE, "prompt-white"},
        {IDD_PROMPT_GREEN, "prompt-green"},
        {IDD_PROMPT_BLACK_TRANSMISSION, "prompt-black-transmission"},
        {IDD_PROMPT_WHITE_TRANSMISSION, "prompt-white-transmission"},
    };
    for (const auto& p : prompts) {
        // Each prompt is shown with the prompt procedure, and the picture is taken with its Ready
        // button visible.
        ShownDialog d(p.id, PromptDialogProcedure);
        ASSERT_NE(nullptr, d.get()) << p.id;
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(d.get(), IDOK))) << p.id;
        SavePicture(d.get(), p.name);
    }
}
