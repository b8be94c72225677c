/*
 * Specular-component option dialog. SpecularChoice starts from the low byte of the instrument's
 * nSpecular, follows radio clicks, and on OK applies the specular step through SettingsBeforeOk.
 * It warns when calibration validity calls for a new calibration, and only then does it close.
 */
#include "ui/gloss_dialog.h"

#include "core/optics/sci_sce_choice.h"
#include "instrument/corvane.h"
#include "instrument/optical_steps.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "messages/message_box.h"
#include "ui/option_dialog.h"
#include "ui/settings_before_ok.h"

namespace {

class SpecularChoice final : public OptionChoice {
public:
    INT_PTR Start(HWND dialog) override
    {
        // Only the low byte holds the mode. Without an instrument, mode 0 is checked.
        choice_ = pInstrument ? (pInstrument->nSpecular & 0xFF) : 0;
        CheckRadioButton(dialog, IDC_SPECULAR_INCLUDED, IDC_SPECULAR_EXCLUDED, SpecularRadioFor(choice_));
        return 1;
    }

    // The specular step brings back the calibration time kept for the chosen mode. Settings
    // that cannot be kept change nothing.
    bool Accept(HWND dialog) override
    {
        // With no instrument, OK simply closes the dialog.
        if (!pInstrument)
            return true;
        SettingsBeforeOk before(*pInstrument);
        // Returning false keeps the dialog open with the choice unchanged.
        if (!before.Kept(dialog, *pInstrument, SpecularStep(choice_)))
            return false;
        if (calibrationValidity.NeedsCalibration())
            ShowWarningMessage(dialog, IDS_CALIBRATE_ANEW);
        return true;
    }

    void Choose(HWND, WPARAM wParam) override
    {
        // Only button clicks change the choice; other notifications pass.
        if (HIWORD(wParam) == BN_CLICKED)
            ChooseSpecularRadio(LOWORD(wParam), &choice_);
    }

private:
    int32_t choice_ = 0;
};

} // namespace

INT_PTR CALLBACK GlossDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return OptionDialog<IDD_SPECULAR, SpecularChoice>::Procedure(dialog, message, wParam, lParam);
}

INT_PTR RunGlossDialog(HWND owner)
{
    return OptionDialog<IDD_SPECULAR, SpecularChoice>::Run(owner);
}
