#include "ui/prompt_dialog.h"

#include "module/call_context.h"
#include "module/module_records.h"
#include "ui/dialog_helpers.h"
#include "messages/live_owner.h"
#include "messages/resource_source.h"
#include "ui/guarded_dialog_procedure.h"

namespace {
constexpr int kShiftDown = 10;
} // namespace

INT_PTR CALLBACK PromptDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    CallContextScope driver(CallContext::Driver);
    switch (message) {
    case WM_INITDIALOG:
        CenterDialog(dialog, nullptr, kShiftDown);
        return 1;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
        return 0;
    }
    return 0;
}

// Repainting the owner runs the host's paint procedure at once when the owner is the host's
// window: that is the host's code running inside the driver's call, as in any wait.
bool RunPromptDialog(HWND owner, int id)
{
    CallContextScope pumping(CallContext::Pump);
    INT_PTR result = DialogBoxParamA(DialogSource(id), MAKEINTRESOURCEA(id), LiveOwner(owner), GuardedDialogProcedure<PromptDialogProcedure>, 0);
    if (owner && IsWindow(owner))
        RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return result == 1;
}
