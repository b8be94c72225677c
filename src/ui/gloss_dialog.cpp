#include "ui/gloss_dialog.h"

#include "core/optics/sci_sce_choice.h"
#include "instrument/corvane.h"
#include "instrument/optical_steps.h"
#include "module/call_context.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "ui/message_box.h"
#include "ui/option_dialog.h"
#include "ui/guarded_dialog_procedure.h"

namespace {

int32_t specularChoice = 0;   // the working choice while the dialog is open

INT_PTR StartSpecularChoice(HWND dialog)
{
    specularChoice = pInstrument ? (pInstrument->nSpecular & 0xFF) : 0;
    CheckRadioButton(dialog, IDC_SPECULAR_INCLUDED, IDC_SPECULAR_EXCLUDED, SpecularRadioFor(specularChoice));
    return 1;
}

// The specular step brings back the calibration time kept for the chosen mode.
void AcceptSpecularChoice(HWND dialog)
{
    spSetSp(specularChoice);
    if (calibrationValidity.NeedsCalibration())
        ShowWarningMessage(dialog, IDS_CALIBRATE_ANEW);
}

void ChooseSpecular(HWND, WPARAM wParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
        ChooseSpecularRadio(LOWORD(wParam), &specularChoice);
}

} // namespace

INT_PTR CALLBACK GlossDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    CallContextScope driver(CallContext::Driver);
    return OptionDialogMessage(dialog, message, wParam, {StartSpecularChoice, AcceptSpecularChoice, ChooseSpecular});
}

INT_PTR RunGlossDialog(HWND owner)
{
    return RunOptionDialog(owner, IDD_SPECULAR, GuardedDialogProcedure<GlossDialogProcedure>);
}
