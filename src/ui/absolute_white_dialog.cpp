#include "ui/absolute_white_dialog.h"

#include "core/white/absolute_white_file.h"
#include "core/white/white_value_edits.h"
#include "instrument/corvane.h"
#include "module/call_context.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "ui/absolute_white_files.h"
#include "ui/dialog_helpers.h"
#include "messages/message_box.h"
#include "messages/live_owner.h"
#include "messages/resource_source.h"
#include "ui/guarded_dialog_procedure.h"

#include <algorithm>

namespace {

constexpr int kShiftDown = 12;
// The index of the value that tells whether a set holds anything: 560 nm.
constexpr int kProbeIndex = 20;

// The dialog's state while it runs: the values as it opened, to tell on Save whether the
// operator changed any. It edits the specular-excluded set.
struct WorkingState {
    float excluded[kAbsWhiteValues] = {};
    // Whether an edit losing the focus is checked: only while the operator works in the
    // dialog. While it initialises, a file dialog or a message box takes the focus from
    // edits not yet filled; once it ends, what they hold is stored already or discarded.
    bool checksEdits = false;
} working;

void End(HWND dialog, INT_PTR result)
{
    working.checksEdits = false;
    EndDialog(dialog, result);
}

bool BothSetsEmpty(const Corvane& device)
{
    return device.fAbsWhiteSI[kProbeIndex] == 0.0f && device.fAbsWhiteSE[kProbeIndex] == 0.0f;
}

void FillEdits(HWND dialog, const Corvane& device)
{
    for (int i = 0; i < kAbsWhiteValues; ++i)
        SetDlgItemFloat(dialog, WhiteEditId(i), device.fAbsWhiteSE[i]);
}

// The frame's rectangle in the dialog's client coordinates.
RECT IconFrameRect(HWND dialog)
{
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, IDC_ABSWHITE_ICON_FRAME), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// An edit holding a value out of range gets the replacement value and the focus back,
// and the operator hears why. The focus is given again once the box is closed: the box gives
// it back only by activating the dialog again, which does not happen when another application
// took the foreground meanwhile.
void RejectEdit(HWND dialog, int controlId)
{
    SetDlgItemFloat(dialog, controlId, kWhiteValueReplacement);
    SetFocus(GetDlgItem(dialog, controlId));
    ShowErrorMessage(dialog, IDS_NUMBER_OUT_OF_RANGE);
    if (IsWindow(dialog))
        SetFocus(GetDlgItem(dialog, controlId));
}

void CheckEdit(HWND dialog, int controlId)
{
    if (working.checksEdits && !WhiteValueInRange(GetDlgItemFloat(dialog, controlId)))
        RejectEdit(dialog, controlId);
}

BOOL Initialise(HWND dialog)
{
    working.checksEdits = false;
    CenterDialog(dialog, nullptr, kShiftDown);
    if (!pInstrument) {
        End(dialog, 0);
        return TRUE;
    }
    Corvane& device = *pInstrument;
    char code = SpectroParamsCurrent.specularCode;
    bool unreadFile = false;
    WhiteSet unread = WhiteSet::Excluded;
    if (BothSetsEmpty(device) && (code == 'E' || code == 'I')) {
        ResetAbsoluteWhiteStatus();   // only this loading's files count
        if (LoadAbsoluteWhiteFiles(dialog, 1) == 0) {
            End(dialog, 1);
            return TRUE;
        }
        unreadFile = AbsoluteWhiteStatus() != 0;
        unread = FailedWhiteSet();
    }

    std::copy(device.fAbsWhiteSE, device.fAbsWhiteSE + kAbsWhiteValues, working.excluded);
    ResetAbsoluteWhiteStatus();
    // Filled whatever the files gave, so that a Save never stores empty edits over the
    // values the driver object holds.
    FillEdits(dialog, device);
    RECT frame = IconFrameRect(dialog);
    InvalidateRect(dialog, &frame, FALSE);
    for (int id : {IDC_ABSWHITE_INCLUDED, IDC_ABSWHITE_EXCLUDED, IDC_ABSWHITE_SPECULAR_GROUP})
        ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    // The file that could not be opened is named, whichever set the dialog shows.
    if (unreadFile)
        ShowWarningMessage(dialog, IDS_CANT_OPEN_WHITE_FILE, WhiteFileNameOf(unread));
    working.checksEdits = true;
    return TRUE;
}

// Every edit is checked, not only one that has lost the focus: Enter presses Save while
// the focus is still in an edit. The first value out of range keeps the dialog open. So
// does a settings write that fails: the values were not kept, the driver object goes on
// with those the file holds, and the operator may try again or cancel.
void Save(HWND dialog)
{
    Corvane& device = *pInstrument;
    float values[kAbsWhiteValues];
    for (int i = 0; i < kAbsWhiteValues; ++i)
        values[i] = GetDlgItemFloat(dialog, WhiteEditId(i));
    int outOfRange = FirstWhiteValueOutOfRange(values, kAbsWhiteValues);
    if (outOfRange >= 0) {
        RejectEdit(dialog, WhiteEditId(outOfRange));
        return;
    }
    bool changed = WhiteValuesDiffer(working.excluded, values, kAbsWhiteValues);
    float kept[kAbsWhiteValues];
    std::copy(device.fAbsWhiteSE, device.fAbsWhiteSE + kAbsWhiteValues, kept);
    int32_t keptUserEntered = device.nUserEnteredAbsWhiteValue;
    std::copy(values, values + kAbsWhiteValues, device.fAbsWhiteSE);
    device.nUserEnteredAbsWhiteValue = 1;
    // Cleared before the write, so that the calibration stays marked as needed after a
    // restart too.
    if (changed)
        device.ConditionsChanged();
    if (device.WriteSettingsFile() != 0) {
        std::copy(kept, kept + kAbsWhiteValues, device.fAbsWhiteSE);
        device.nUserEnteredAbsWhiteValue = keptUserEntered;
        ShowErrorMessageAbout(dialog, IDS_CANT_WRITE_SETTINGS, device.szSettingsFile);
        return;
    }
    if (changed)
        ShowWarningMessage(dialog, IDS_CALIBRATE_ANEW);
    End(dialog, 1);
}

void ReloadFromFiles(HWND dialog)
{
    LoadAbsoluteWhiteFiles(dialog, 1);
    FillEdits(dialog, *pInstrument);
}

INT_PTR Command(HWND dialog, int id, int code)
{
    if (!pInstrument)
        return 0;
    if (code == EN_KILLFOCUS && WhiteEditIndex(id) >= 0) {
        CheckEdit(dialog, id);
        return 1;
    }
    switch (id) {
    case IDOK:
        Save(dialog);
        return 1;
    case IDCANCEL:
        End(dialog, 1);
        return 1;
    case IDC_ABSWHITE_DEFAULT:
        ReloadFromFiles(dialog);
        return 1;
    }
    return 0;
}

} // namespace

INT_PTR CALLBACK AbsoluteWhiteDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    CallContextScope driver(CallContext::Driver);
    switch (message) {
    case WM_INITDIALOG:
        return Initialise(dialog);
    case WM_PAINT:
        PaintDriverIcon(dialog, IDC_ABSWHITE_ICON_FRAME);
        return 0;
    case WM_COMMAND:
        return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    }
    return 0;
}

int ShowAbsoluteWhiteDialog(HWND owner)
{
    if (!pInstrument)
        return 0;
    CallContextScope pumping(CallContext::Pump);
    INT_PTR result = DialogBoxParamA(DialogSource(IDD_ABSOLUTE_WHITE), MAKEINTRESOURCEA(IDD_ABSOLUTE_WHITE), LiveOwner(owner), GuardedDialogProcedure<AbsoluteWhiteDialog>, 0);
    return result == -1 ? 0 : 1;
}
