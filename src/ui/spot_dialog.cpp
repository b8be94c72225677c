/*
 * Runs the aperture dialog through the shared OptionDialog template. SpotChoice keeps the radios'
 * state in choice_: it is filled from the instrument at Start, changed by each radio click, and
 * applied to the driver object on Ok. Accept takes its SettingsBeforeOk snapshot before anything
 * is written, so a failed send or write puts every field back, the specular switch included.
 */
#include "ui/spot_dialog.h"

#include "core/instrument/carousel_wait.h"
#include "core/optics/aperture_choice.h"
#include "instrument/corvane.h"
#include "instrument/optical_steps.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "ui/aperture_warning.h"
#include "messages/message_box.h"
#include "ui/option_dialog.h"
#include "ui/settings_before_ok.h"

namespace {

SpotSettings CurrentSettings(const Corvane& device)
{
    return {device.nApertureSize, device.nMeasMode, device.nSpecular};
}

class SpotChoice final : public OptionChoice {
public:
    INT_PTR Start(HWND dialog) override
    {
        // Without an instrument the choice stays all zero, and Accept later returns true without
        // touching anything.
        choice_ = pInstrument ? SpotChoiceAtStart(CurrentSettings(*pInstrument)) : SpotSettings{};
        Show(dialog);
        return 1;
    }

    // A change of aperture, measurement mode or specular mode is a change of the measuring
    // conditions; the specular mode moves through the same switch as everywhere else, so
    // that each mode's calibration time stays under its own key. Settings that cannot be
    // kept change nothing, and the carousel is not waited for.
    bool Accept(HWND dialog) override
    {
        if (!pInstrument)
            return true;
        Corvane& device = *pInstrument;
        SettingsBeforeOk atOk(device);
        SpotSettings before = CurrentSettings(device);
        // SpotSettingsAfterOk merges the radio choice into the current settings, which is why
        // before is read after the snapshot but before any field is written.
        SpotSettings after = SpotSettingsAfterOk(before, choice_);
        SwitchSpecularMode(device, after.specular);
        device.nApertureSize = after.aperture;
        device.nMeasMode = after.measMode;
        // All three fields are compared, so a change of specular mode alone also counts as a
        // change of conditions.
        bool changed = after != before;
        if (changed)
            device.ConditionsChanged();
        // On failure the snapshot is restored and false keeps the dialog open. The carousel wait
        // and the calibration warning are then skipped.
        if (!atOk.Kept(dialog, device, SendAndWriteSettings(device)))
            return false;
        // The wait happens whenever the settings were kept, changed or not, for as long as
        // CarouselMoveWaitMs derives from nCarouselMoveMS.
        device.WaitMs(CarouselMoveWaitMs(device.nCarouselMoveMS));
        if (changed)
            ShowWarningMessage(dialog, IDS_CALIBRATE_ANEW);
        return true;
    }

    void Choose(HWND dialog, WPARAM wParam) override
    {
        int id = LOWORD(wParam);
        // Aperture radios are recognised by their id. Any other control id is passed with choice_
        // to ChooseModeRadio.
        if (const ApertureRadio* radio = ApertureRadioWithId(id))
            ChooseAperture(dialog, *radio, HIWORD(wParam));
        else
            ChooseModeRadio(id, choice_);
    }

private:
    void Show(HWND dialog) const
    {
        // Aperture radios that ApertureRadioShown rejects are hidden before the checks are set.
        for (int id : {IDC_APERTURE_LAV, IDC_APERTURE_XLAV})
            if (!ApertureRadioShown(id))
                ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
        CheckRadioButton(dialog, IDC_APERTURE_XLAV, IDC_APERTURE_LAV, ApertureRadioFor(choice_.aperture));
        CheckRadioButton(dialog, IDC_MODE_REFLECTANCE, IDC_MODE_REGULAR_TRANSMISSION, ModeRadioFor(choice_.measMode));
    }

    void ChooseAperture(HWND dialog, const ApertureRadio& radio, WORD notification)
    {
        CheckRadioButton(dialog, IDC_APERTURE_XLAV, IDC_APERTURE_LAV, radio.id);
        choice_.aperture = radio.aperture;
        // The radio's check and choice_ are updated first, then the notification code and the
        // radio's two offsets go to UNI_OnSetAVWarning.
        UNI_OnSetAVWarning(dialog, notification, radio.offsetWithSwitch, radio.offsetPlain);
    }

    SpotSettings choice_ = {};
};

} // namespace

INT_PTR CALLBACK SpotDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return OptionDialog<IDD_APERTURE, SpotChoice>::Procedure(dialog, message, wParam, lParam);
}

INT_PTR RunSpotDialog(HWND owner)
{
    return OptionDialog<IDD_APERTURE, SpotChoice>::Run(owner);
}
