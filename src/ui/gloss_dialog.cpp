#include "ui/gloss_dialog.h"

#include "core/optics/sci_sce_choice.h"
#include "instrument/corvane.h"
#include "instrument/optical_steps.h"
#include "module/call_context.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "ui/message_box.h"

namespace {
int32_t specularChoice = 0;   // the working choice while the dialog is open
} // namespace

extern "C" INT_PTR CALLBACK DerezGloss(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    CallContextScope driver(CallContext::Driver);
    switch (message) {
    case WM_INITDIALOG:
        specularChoice = pInstrument ? (pInstrument->nSpecular & 0xFF) : 0;
        CheckRadioButton(dialog, IDC_SPECULAR_INCLUDED, IDC_SPECULAR_EXCLUDED, SpecularRadioFor(specularChoice));
        return 1;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // The specular step brings back the calibration time kept for the chosen mode.
            spSetSp(specularChoice);
            if (calibrationValidity.NeedsCalibration())
                ShowWarningMessage(dialog, IDS_CALIBRATE_ANEW);
            EndDialog(dialog, 0);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        default:
            if (HIWORD(wParam) == BN_CLICKED)
                ChooseSpecularRadio(LOWORD(wParam), &specularChoice);
            break;
        }
        return 0;
    }
    return 0;
}

INT_PTR RunGlossDialog(HWND owner)
{
    CallContextScope pumping(CallContext::Pump);
    return DialogBoxParamA(hResources, MAKEINTRESOURCEA(IDD_SPECULAR), owner, DerezGloss, 0);
}
