#include "ui/option_dialog.h"

#include "module/call_context.h"
#include "messages/live_owner.h"
#include "messages/resource_source.h"

namespace {

const char kBusyProperty[] = "CorvaneOptionDialogBusy";

// Held, on the dialog window itself, while a command's work runs: its waits and boxes serve
// the dialog's messages, and a second OK would send, write and warn again inside the first,
// Cancel end the dialog under it. Held by a scope, so that work left by an exception leaves
// the dialog working.
class BusyScope {
public:
    explicit BusyScope(HWND dialog) : dialog_(dialog) { SetPropA(dialog_, kBusyProperty, dialog_); }
    ~BusyScope() { RemovePropA(dialog_, kBusyProperty); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    HWND dialog_;
};

bool Busy(HWND dialog)
{
    return GetPropA(dialog, kBusyProperty) != nullptr;
}

void Command(HWND dialog, WPARAM wParam, OptionChoice& choice)
{
    if (Busy(dialog))
        return;
    switch (LOWORD(wParam)) {
    case IDOK: {
        bool taken = false;
        {
            BusyScope busy(dialog);
            taken = choice.Accept(dialog);
        }
        if (taken)
            EndDialog(dialog, 0);
        break;
    }
    case IDCANCEL:
        EndDialog(dialog, 0);
        break;
    default: {
        BusyScope busy(dialog);
        choice.Choose(dialog, wParam);
        break;
    }
    }
}

} // namespace

INT_PTR OptionDialogMessage(HWND dialog, UINT message, WPARAM wParam, OptionChoice& choice)
{
    switch (message) {
    case WM_INITDIALOG:
        return choice.Start(dialog);
    case WM_COMMAND:
        Command(dialog, wParam, choice);
        return 0;
    }
    return 0;
}

INT_PTR RunOptionDialog(HWND owner, int templateId, DLGPROC procedure)
{
    CallContextScope pumping(CallContext::Pump);
    return DialogBoxParamA(DialogSource(templateId), MAKEINTRESOURCEA(templateId), LiveOwner(owner), procedure, 0);
}
