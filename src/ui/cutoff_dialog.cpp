/*
 * Binds template IDD_CUTOFF to CutoffDialogChoice through OptionDialog, whose shared frame handles
 * start, OK, Cancel and clicks.
 */
#include "ui/cutoff_dialog.h"

#include "resources/resource_ids.h"
#include "ui/option_dialog.h"
#include "ui/uv_content_choice.h"

INT_PTR CALLBACK CutoffDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return OptionDialog<IDD_CUTOFF, CutoffDialogChoice>::Procedure(dialog, message, wParam, lParam);
}

INT_PTR RunCutoffDialog(HWND owner)
{
    return OptionDialog<IDD_CUTOFF, CutoffDialogChoice>::Run(owner);
}
