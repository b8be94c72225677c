#include "ui/spot_dialog.h"

#include "core/instrument/carousel_wait.h"
#include "core/optics/aperture_choice.h"
#include "instrument/corvane.h"
#include "instrument/optical_steps.h"
#include "module/call_context.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "ui/aperture_warning.h"
#include "ui/message_box.h"
#include "ui/option_dialog.h"
#include "ui/guarded_dialog_procedure.h"

namespace {

SpotSettings spotChoice = {};   // the working choice while the dialog is open

SpotSettings CurrentSettings(const Corvane& device)
{
    return {device.nApertureSize, device.nMeasMode, device.nSpecular};
}

void ShowChoice(HWND dialog)
{
    for (int id : {IDC_APERTURE_LAV, IDC_APERTURE_XLAV})
        if (!ApertureRadioShown(id))
            ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    CheckRadioButton(dialog, IDC_APERTURE_XLAV, IDC_APERTURE_LAV, ApertureRadioFor(spotChoice.aperture));
    CheckRadioButton(dialog, IDC_MODE_REFLECTANCE, IDC_MODE_REGULAR_TRANSMISSION, ModeRadioFor(spotChoice.measMode));
}

void ChooseAperture(HWND dialog, const ApertureRadio& radio, WORD notification)
{
    CheckRadioButton(dialog, IDC_APERTURE_XLAV, IDC_APERTURE_LAV, radio.id);
    spotChoice.aperture = radio.aperture;
    UNI_OnSetAVWarning(dialog, notification, radio.offsetWithSwitch, radio.offsetPlain);
}

// A change of aperture, measurement mode or specular mode is a change of the measuring
// conditions; the specular mode moves through the same switch as everywhere else, so
// that each mode's calibration time stays under its own key.
void AcceptSpotChoice(HWND dialog)
{
    if (!pInstrument)
        return;
    Corvane& device = *pInstrument;
    SpotSettings before = CurrentSettings(device);
    SpotSettings after = SpotSettingsAfterOk(before, spotChoice);
    SwitchSpecularMode(device, after.specular);
    device.nApertureSize = after.aperture;
    device.nMeasMode = after.measMode;
    bool changed = after != before;
    if (changed)
        device.ConditionsChanged();
    SendAndSaveSettings(device);
    device.WaitMs(CarouselMoveWaitMs(device.nCarouselMoveMS));
    if (changed)
        ShowWarningMessage(dialog, IDS_CALIBRATE_ANEW);
}

INT_PTR StartSpotChoice(HWND dialog)
{
    spotChoice = pInstrument ? SpotChoiceAtStart(CurrentSettings(*pInstrument)) : SpotSettings{};
    ShowChoice(dialog);
    return 1;
}

void ChooseSpotRadio(HWND dialog, WPARAM wParam)
{
    int id = LOWORD(wParam);
    if (const ApertureRadio* radio = ApertureRadioWithId(id))
        ChooseAperture(dialog, *radio, HIWORD(wParam));
    else
        ChooseModeRadio(id, spotChoice);
}

} // namespace

INT_PTR CALLBACK SpotDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    CallContextScope driver(CallContext::Driver);
    return OptionDialogMessage(dialog, message, wParam, {StartSpotChoice, AcceptSpotChoice, ChooseSpotRadio});
}

INT_PTR RunSpotDialog(HWND owner)
{
    return RunOptionDialog(owner, IDD_APERTURE, GuardedDialogProcedure<SpotDialogProcedure>);
}
