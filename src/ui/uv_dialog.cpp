#include "ui/uv_dialog.h"

#include "core/optics/uv_choice.h"
#include "instrument/corvane.h"
#include "instrument/optical_steps.h"
#include "module/call_context.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "ui/message_box.h"
#include "ui/option_dialog.h"
#include "ui/guarded_dialog_procedure.h"

namespace {

int32_t uvChoice = 0;   // the working choice while the dialog is open

// A new UV mode makes the calibration needed and is sent and written; an unchanged one
// leaves everything, an earlier mark included, as it was.
void AcceptUvChoice(HWND dialog)
{
    if (!pInstrument)
        return;
    uvChoice = CheckedUvMode(dialog, pInstrument->nUVMode);
    if (pInstrument->ChangeCondition(pInstrument->nUVMode, uvChoice))
        SendAndSaveSettings(*pInstrument);
    if (calibrationValidity.NeedsCalibration())
        ShowWarningMessage(dialog, IDS_CALIBRATE_ANEW);
}

INT_PTR StartUvChoice(HWND dialog)
{
    uvChoice = pInstrument ? pInstrument->nUVMode : kUvExcluded;
    ShowUvMode(dialog, uvChoice);
    return 0;   // the focus is set
}

} // namespace

void ShowUvMode(HWND dialog, int32_t uvMode)
{
    int radio = UvRadioFor(uvMode);
    CheckRadioButton(dialog, IDC_UV_EXCLUDED, IDC_UV_INCLUDED, radio);
    SetFocus(GetDlgItem(dialog, radio));
}

int32_t CheckedUvMode(HWND dialog, int32_t start)
{
    return UvChoiceFromRadios(start, IsDlgButtonChecked(dialog, IDC_UV_EXCLUDED) == BST_CHECKED,
                              IsDlgButtonChecked(dialog, IDC_UV_INCLUDED) == BST_CHECKED);
}

INT_PTR CALLBACK UvDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    CallContextScope driver(CallContext::Driver);
    return OptionDialogMessage(dialog, message, wParam, {StartUvChoice, AcceptUvChoice, nullptr});
}

INT_PTR RunUvDialog(HWND owner)
{
    return RunOptionDialog(owner, IDD_UV_FILTER, GuardedDialogProcedure<UvDialogProcedure>);
}
