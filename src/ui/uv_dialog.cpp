/*
 * Binds dialog IDD_UV_FILTER to UvDialogChoice through OptionDialog, both for its exported
 * procedure and its modal run.
 */
#include "ui/uv_dialog.h"

#include "resources/resource_ids.h"
#include "ui/option_dialog.h"
#include "ui/uv_content_choice.h"

INT_PTR CALLBACK UvDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return OptionDialog<IDD_UV_FILTER, UvDialogChoice>::Procedure(dialog, message, wParam, lParam);
}

INT_PTR RunUvDialog(HWND owner)
{
    return OptionDialog<IDD_UV_FILTER, UvDialogChoice>::Run(owner);
}
