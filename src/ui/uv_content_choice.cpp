/*
 * Implements the UV radios shared by the UV and cut-off dialogs. Start checks and focuses the
 * radio of the instrument's UV mode. Accept reads the radios, changes the driver object's UV mode
 * and sends and writes the settings as the subclass's rules say.
 */
#include "ui/uv_content_choice.h"

#include "core/optics/uv_choice.h"
#include "instrument/corvane.h"
#include "instrument/optical_steps.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "messages/message_box.h"
#include "ui/settings_before_ok.h"

namespace {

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

} // namespace

INT_PTR UvContentChoice::Start(HWND dialog)
{
    choice_ = pInstrument ? pInstrument->nUVMode : kUvExcluded;
    ShowUvMode(dialog, choice_);
    return 0;   // the focus is set
}

bool UvContentChoice::Accept(HWND dialog)
{
    if (!pInstrument)
        return true;
    Corvane& device = *pInstrument;
    SettingsBeforeOk before(device);
    // The start value is what UvChoiceFromRadios falls back on; the rules choose the current mode
    // or kUvExcluded.
    choice_ = CheckedUvMode(dialog, rules_.uncheckedKeepsTheMode ? device.nUVMode : kUvExcluded);
    bool changed = device.ChangeCondition(device.nUVMode, choice_);
    // With the mode unchanged and sendsUnchanged false, nothing is sent or written, yet a pending
    // calibration still brings the warning.
    if ((changed || rules_.sendsUnchanged) && !before.Kept(dialog, device, SendAndWriteSettings(device)))
        return false;
    if (calibrationValidity.NeedsCalibration())
        ShowWarningMessage(dialog, IDS_CALIBRATE_ANEW);
    return true;
}
