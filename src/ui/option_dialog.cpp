#include "ui/option_dialog.h"

#include "module/call_context.h"
#include "module/module_records.h"
#include "ui/live_owner.h"
#include "ui/resource_source.h"

INT_PTR OptionDialogMessage(HWND dialog, UINT message, WPARAM wParam, const OptionDialogSteps& steps)
{
    switch (message) {
    case WM_INITDIALOG:
        return steps.start(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            steps.accept(dialog);
            EndDialog(dialog, 0);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        default:
            if (steps.choose)
                steps.choose(dialog, wParam);
            break;
        }
        return 0;
    }
    return 0;
}

INT_PTR RunOptionDialog(HWND owner, int templateId, DLGPROC procedure)
{
    CallContextScope pumping(CallContext::Pump);
    return DialogBoxParamA(DialogSource(templateId), MAKEINTRESOURCEA(templateId), LiveOwner(owner), procedure, 0);
}
