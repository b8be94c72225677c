#include "ui/cutoff_dialog.h"

#include "core/optics/uv_choice.h"
#include "instrument/corvane.h"
#include "instrument/optical_steps.h"
#include "module/call_context.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "ui/message_box.h"
#include "ui/option_dialog.h"
#include "ui/uv_dialog.h"
#include "ui/guarded_dialog_procedure.h"

namespace {

int32_t cutoffChoice = 0;   // the working choice while the dialog is open

// The settings are sent and written whether the filter changed or not; the warning comes
// whenever the calibration is needed, an earlier mark included.
void AcceptCutoffChoice(HWND dialog)
{
    if (!pInstrument)
        return;
    cutoffChoice = CheckedUvMode(dialog, kUvExcluded);
    pInstrument->ChangeCondition(pInstrument->nUVMode, cutoffChoice);
    SendAndSaveSettings(*pInstrument);
    if (calibrationValidity.NeedsCalibration())
        ShowWarningMessage(dialog, IDS_CALIBRATE_ANEW);
}

INT_PTR StartCutoffChoice(HWND dialog)
{
    cutoffChoice = pInstrument ? pInstrument->nUVMode : kUvExcluded;
    ShowUvMode(dialog, cutoffChoice);
    return 0;   // the focus is set
}

} // namespace

INT_PTR CALLBACK CutoffDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    CallContextScope driver(CallContext::Driver);
    return OptionDialogMessage(dialog, message, wParam, {StartCutoffChoice, AcceptCutoffChoice, nullptr});
}

INT_PTR RunCutoffDialog(HWND owner)
{
    return RunOptionDialog(owner, IDD_CUTOFF, GuardedDialogProcedure<CutoffDialogProcedure>);
}
