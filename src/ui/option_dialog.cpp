#include "ui/option_dialog.h"

#include "module/call_context.h"
#include "messages/live_owner.h"
#include "messages/resource_source.h"

INT_PTR OptionDialogMessage(HWND dialog, UINT message, WPARAM wParam, OptionChoice& choice)
{
    switch (message) {
    case WM_INITDIALOG:
        return choice.Start(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            choice.Accept(dialog);
            EndDialog(dialog, 0);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        default:
            choice.Choose(dialog, wParam);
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
