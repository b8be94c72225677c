#include "ui/calibration_dialog.h"

#include "core/calibration/calibrated_conditions.h"
#include "core/calibration/conditions_choice.h"
#include "core/optics/aperture_choice.h"
#include "core/optics/sci_sce_choice.h"
#include "core/optics/uv_choice.h"
#include "instrument/corvane.h"
#include "instrument/optical_steps.h"
#include "log/log.h"
#include "module/call_context.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "ui/absolute_white_dialog.h"
#include "ui/aperture_warning.h"
#include "ui/dialog_helpers.h"
#include "messages/message_box.h"
#include "messages/live_owner.h"
#include "messages/resource_source.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

constexpr int kShiftDown = 12;
constexpr int kLabelLength = 44;

// The dialog's state while it runs: the conditions the operator chooses (the driver object
// changes only on Calibrate), whether the interval field is checked when it loses the
// focus (only while the operator works in the dialog: once Calibrate has begun, prompts and
// boxes take the focus from a field already checked; once the dialog ends, nothing it
// holds is stored any more), and whether one of its operations waits.
struct WorkingCopy {
    CalibrationConditions choice = {};
    bool checksInterval = false;
    bool busy = false;
    // The interval was refused as the field lost the focus to Calibrate (a click on it),
    // and the messages queued before that have not all been served yet (kRejectionServed
    // ends it).
    bool intervalRefusedForCalibrate = false;
} working;

// Posted when the interval is refused on leaving the field: every message queued before it
// has been served once it arrives.
constexpr UINT kRejectionServed = WM_APP + 1;

// Held around every operation of the dialog that waits (the status check, the interval's
// error box, the calibration): the waits serve the dialog's messages, and a command taken
// then would run inside the operation (Enter a whole calibration inside an aperture click)
// or end the dialog under it. Held by a scope, so that an operation left by an exception
// leaves the dialog working: Cancel still ends it.
class BusyScope {
public:
    BusyScope() : was_(working.busy) { working.busy = true; }
    ~BusyScope() { working.busy = was_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool was_;
};

void Show(HWND dialog, int id, bool shown)
{
    ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
}

void End(HWND dialog)
{
    working.checksInterval = false;
    EndDialog(dialog, 0);
}

CalibrationConditions CurrentConditions(const Corvane& device)
{
    return {device.nSpecular, device.nMeasMode, device.nApertureSize, device.nUVMode};
}

void WriteLabel(HWND dialog, int controlId, UINT stringId)
{
    char text[kLabelLength + 1] = {0};
    LoadDriverString(stringId, text, sizeof text);
    SetDlgItemTextA(dialog, controlId, text);
}

// The frame's rectangle in the dialog's client coordinates.
RECT IconFrameRect(HWND dialog)
{
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, IDC_CALIB_ICON_FRAME), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The time given and the conditions of the last calibration. The specular component shown
// is the one in force, whichever mode's time is shown.
void WriteCalibratedConds(HWND dialog, Corvane& device, int64_t calibTime)
{
    Show(dialog, IDC_CALIB_TIME_SPARE, false);
    SetDlgItemTextA(dialog, IDC_CALIB_TIME, CalibrationTimeText(calibTime).c_str());
    std::string conditions =
        CalibratedConditionsText(device.iIsGeometry45() != 0, device.nSpecular,
                                 device.dPortPlateSizeInchesAtCalibrate, device.nUVModeAtCalibrate);
    Show(dialog, IDC_CALIB_CONDITIONS_SPARE, false);
    SetDlgItemTextA(dialog, IDC_CALIB_CONDITIONS, conditions.c_str());
}

// The radios of the choice: the specular mode as the driver object holds it, and outside
// reflectance the transmission's "Included" alone. A value outside a group's list checks
// none of its radios.
void ShowChoice(HWND dialog, int32_t specularInForce)
{
    const CalibrationConditions& choice = working.choice;
    CheckRadioButton(dialog, IDC_SPECULAR_INCLUDED, IDC_SPECULAR_EXCLUDED, SpecularRadioFor(specularInForce));
    CheckRadioButton(dialog, IDC_APERTURE_XLAV, IDC_APERTURE_LAV, ApertureRadioFor(choice.aperture));
    CheckRadioButton(dialog, IDC_MODE_REFLECTANCE, IDC_MODE_REGULAR_TRANSMISSION, ModeRadioFor(choice.measMode));
    if (choice.measMode != 0) {
        CheckRadioButton(dialog, IDC_CALIB_TRANSMISSION_INCLUDED, IDC_CALIB_TRANSMISSION_EXCLUDED,
                         IDC_CALIB_TRANSMISSION_INCLUDED);
        Show(dialog, IDC_CALIB_TRANSMISSION_EXCLUDED, false);
    }
    CheckRadioButton(dialog, IDC_UV_EXCLUDED, IDC_UV_INCLUDED, UvRadioFor(choice.uvMode));
}

BOOL Initialise(HWND dialog)
{
    working.checksInterval = false;
    working.busy = false;
    working.intervalRefusedForCalibrate = false;
    CenterDialog(dialog, nullptr, kShiftDown);
    Corvane* device = pInstrument;
    if (device) {
        BusyScope busy;
        device->iCheckStatus();
    }
    for (int id : kCalibrationHiddenAtStart)
        Show(dialog, id, false);
    bool geometry45 = !device || device->iIsGeometry45() != 0;
    for (int id : kCalibrationSpecularGroup)
        Show(dialog, id, CalibrationSpecularShown(geometry45));
    if (device)
        SetDlgItemInt(dialog, IDC_CALIB_INTERVAL, static_cast<UINT>(device->nCalibHours), TRUE);
    WriteLabel(dialog, IDC_CALIB_CONDITION_LABEL, IDS_CALIBRATION_CONDITION_LABEL);
    WriteLabel(dialog, IDC_CALIB_TIME_LABEL, IDS_CALIBRATION_TIME_LABEL);
    UNI_WritingCalibratedConds(dialog);
    SetDlgItemTextA(dialog, IDC_CALIB_FIRMWARE, szFirmwareFull);
    if (device) {
        working.choice = CalibrationChoiceAtStart(CurrentConditions(*device));
        ShowChoice(dialog, device->nSpecular);
    }
    RECT frame = IconFrameRect(dialog);
    InvalidateRect(dialog, &frame, FALSE);
    SetFocus(GetDlgItem(dialog, IDOK));
    working.checksInterval = true;
    return FALSE;   // the focus is set
}

// The interval field's whole text as hours: a text that only starts with a number is no
// number, and digits beyond the integer range stay a number too big.
int32_t IntervalOfField(HWND dialog)
{
    HWND field = GetDlgItem(dialog, IDC_CALIB_INTERVAL);
    int length = GetWindowTextLengthA(field);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    GetWindowTextA(field, &text[0], static_cast<int>(text.size()));
    return CalibrationIntervalOfText(text.c_str());
}

// Whether the interval field holds hours the calibration may last (1 to 32; a text that is
// not a number reads as 0). Otherwise the field gets the replacement and the focus back,
// and the operator hears why. The focus is given again once the box is closed: the box gives
// it back only by activating the dialog again, which does not happen when another application
// took the foreground meanwhile.
bool IntervalTaken(HWND dialog, int32_t* hours)
{
    int32_t value = IntervalOfField(dialog);
    int error = CalibrationIntervalError(value);
    if (error == 0) {
        *hours = value;
        return true;
    }
    SetDlgItemInt(dialog, IDC_CALIB_INTERVAL, kCalibrationIntervalReplacement, TRUE);
    SetFocus(GetDlgItem(dialog, IDC_CALIB_INTERVAL));
    ShowErrorMessage(dialog, static_cast<unsigned short>(error));
    if (IsWindow(dialog))
        SetFocus(GetDlgItem(dialog, IDC_CALIB_INTERVAL));
    return false;
}

void CheckIntervalOnLeaving(HWND dialog)
{
    if (!working.checksInterval)
        return;
    working.checksInterval = false;   // the error box takes the focus from the field again
    int32_t hours = 0;
    bool taken = false;
    bool toCalibrate = GetFocus() == GetDlgItem(dialog, IDOK);   // where the focus went
    {
        // The error box waits: the click on Calibrate that took the focus from the field
        // may reach the dialog while it shows.
        BusyScope busy;
        taken = IntervalTaken(dialog, &hours);
    }
    if (!taken && toCalibrate) {
        // ...or right after it: the click was answered by the error, and must not start a
        // calibration with the 8 put back.
        working.intervalRefusedForCalibrate = true;
        PostMessageA(dialog, kRejectionServed, 0, 0);
    }
    working.checksInterval = true;
}

// The conditions chosen become the driver object's before the calibration starts. A change
// ends the calibration made under the old conditions until the new one has succeeded, so a
// cancelled or failed step leaves the calibration needed. The specular mode moves through
// its switch, so that each mode keeps its own calibration time.
void StoreConditions(Corvane& device, const CalibrationConditions& choice)
{
    ConditionsChange change = ChangeOfConditions(CurrentConditions(device), choice);
    SwitchSpecularMode(device, StoredSpecular(choice));
    device.nMeasMode = choice.measMode;
    device.nApertureSize = choice.aperture;
    device.nUVMode = choice.uvMode;
    if (change.measuring)
        device.ConditionsChanged();
    else if (change.specular)
        calibrationValidity.MarkNeeded();
}

// Enter presses Calibrate with the focus still in the interval field: the interval is
// checked here too, and one out of range keeps the dialog open.
void Calibrate(HWND dialog, CalibrationSequence sequence)
{
    if (!pInstrument) {
        End(dialog);
        return;
    }
    working.checksInterval = false;
    int32_t hours = 0;
    bool taken = false;
    {
        // The error box waits: a second Calibrate queued behind it would calibrate with the
        // 8 put back.
        BusyScope busy;
        taken = IntervalTaken(dialog, &hours);
    }
    if (!taken) {
        working.checksInterval = true;
        return;
    }
    Corvane& device = *pInstrument;
    device.nCalibHours = hours;
    device.WriteSettingsFile();
    StoreConditions(device, working.choice);
    if (sequence) {
        BusyScope busy;
        sequence(dialog);
    }
    End(dialog);
}

void Cancel(HWND dialog)
{
    std::fill(std::begin(fReflectance), std::end(fReflectance), 0.0f);
    if (pInstrument)
        pInstrument->nMeasureFailed = 1;
    End(dialog);
}

void ChooseAperture(HWND dialog, const ApertureRadio& radio, WORD notification)
{
    CheckRadioButton(dialog, IDC_APERTURE_XLAV, IDC_APERTURE_LAV, radio.id);
    working.choice.aperture = radio.aperture;
    // The port plate warning belongs to the host's window and leaves the dialog enabled.
    BusyScope busy;
    UNI_OnSetAVWarning(dialog, notification, radio.offsetWithSwitch, radio.offsetPlain);
    if (!pInstrument)
        return;
    pInstrument->iCheckStatus();
    if (pInstrument->nApertureSize != working.choice.aperture)
        pInstrument->ShowPortPlateWarning();
}

void ChooseUv(HWND dialog, int id)
{
    for (int32_t uvMode : {kUvExcluded, kUvIncluded}) {
        if (UvRadioFor(uvMode) != id)
            continue;
        CheckRadioButton(dialog, IDC_UV_EXCLUDED, IDC_UV_INCLUDED, id);
        working.choice.uvMode = uvMode;
    }
}

// A click on one of the radios or on "Abs.white...".
void Clicked(HWND dialog, int id, WORD notification)
{
    if (const ApertureRadio* radio = ApertureRadioWithId(id)) {
        ChooseAperture(dialog, *radio, notification);
        return;
    }
    switch (ChooseCalibrationMode(id, working.choice)) {
    case ModeClick::ShowExcluded:
        Show(dialog, IDC_CALIB_TRANSMISSION_EXCLUDED, true);
        return;
    case ModeClick::IncludedOnly:
        CheckRadioButton(dialog, IDC_CALIB_TRANSMISSION_INCLUDED, IDC_CALIB_TRANSMISSION_EXCLUDED,
                         IDC_CALIB_TRANSMISSION_INCLUDED);
        Show(dialog, IDC_CALIB_TRANSMISSION_EXCLUDED, false);
        return;
    case ModeClick::None:
        break;
    }
    if (ChooseSpecularRadio(id, &working.choice.specular)) {
        ShowCalibratedConds(dialog, working.choice.specular);
        return;
    }
    if (id == IDC_UV_EXCLUDED || id == IDC_UV_INCLUDED)
        ChooseUv(dialog, id);
    else if (id == IDC_CALIB_ABS_WHITE) {
        BusyScope busy;
        ShowAbsoluteWhiteDialog(dialog);
    }
}

// While an operation waits, its waits serve the dialog's messages too: a second click on
// Calibrate (a double click) would start another calibration inside the first, Enter
// during an aperture's status check a whole calibration, Cancel would end the dialog under
// either. The dialog takes no command until the operation has ended.
void Command(HWND dialog, int id, WORD notification, CalibrationSequence sequence)
{
    if (working.busy)
        return;
    if (id == IDOK && working.intervalRefusedForCalibrate) {
        working.intervalRefusedForCalibrate = false;
        return;
    }
    if (id == IDOK)
        Calibrate(dialog, sequence);
    else if (id == IDCANCEL)
        Cancel(dialog);
    else if (id == IDC_CALIB_INTERVAL && notification == EN_KILLFOCUS)
        CheckIntervalOnLeaving(dialog);
    else if (notification == BN_CLICKED)
        Clicked(dialog, id, notification);
}

} // namespace

INT_PTR CalibrationConditionsProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM,
                                       CalibrationSequence sequence)
{
    switch (message) {
    case WM_INITDIALOG:
        return Initialise(dialog);
    case WM_PAINT:
        PaintDriverIcon(dialog, IDC_CALIB_ICON_FRAME);
        return 0;
    case WM_COMMAND:
        Command(dialog, LOWORD(wParam), HIWORD(wParam), sequence);
        return 0;
    case kRejectionServed:
        working.intervalRefusedForCalibrate = false;
        return 0;
    }
    return 0;
}

INT_PTR RunCalibrationConditionsDialog(HWND owner, DLGPROC procedure)
{
    CallContextScope pumping(CallContext::Pump);
    return DialogBoxParamA(DialogSource(IDD_CALIBRATION_CONDITIONS), MAKEINTRESOURCEA(IDD_CALIBRATION_CONDITIONS), LiveOwner(owner), procedure, 0);
}

void UNI_WritingCalibratedConds(HWND dialog)
{
    if (!dialog)
        return;
    WriteLog("UNI_WritingCalibratedConds");
    if (pInstrument)
        WriteCalibratedConds(dialog, *pInstrument, pInstrument->tCalibTime);
}

void ShowCalibratedConds(HWND dialog, int specular)
{
    if (!dialog)
        return;
    WriteLog("ShowCalibratedConds");
    if (pInstrument)
        WriteCalibratedConds(dialog, *pInstrument, pInstrument->ReadCalibTime(specular));
}
