// The frame the option dialogs (UV, cut-off filter, aperture, specular component) share:
// the working choice is shown when the dialog opens, OK takes it, Cancel leaves everything
// as it was, and any other command is a click on one of the dialog's own controls. Each
// dialog brings only its choice. While OK or a click is at work (the carousel wait, a box)
// the dialog's messages are served, and it takes no command until the work has ended.
#pragma once
#include <windows.h>

#include "module/call_context.h"
#include "ui/guarded_dialog_procedure.h"

// An option dialog's working choice, kept while the dialog is open.
class OptionChoice {
public:
    virtual INT_PTR Start(HWND dialog) = 0;           // WM_INITDIALOG; its result
    // OK: true when the choice was taken and the dialog ends; false keeps it open (the
    // settings could not be kept, and the operator has been told).
    virtual bool Accept(HWND dialog) = 0;
    virtual void Choose(HWND dialog, WPARAM wParam)   // any other command
    {
    }

protected:
    ~OptionChoice() = default;
};

// The body of an option dialog's procedure.
INT_PTR OptionDialogMessage(HWND dialog, UINT message, WPARAM wParam, OptionChoice& choice);

// Runs the dialog templateId from hResources, owned by `owner`, with the host's messages
// pumped meanwhile: 0 when closed, -1 when it cannot be shown.
INT_PTR RunOptionDialog(HWND owner, int templateId, DLGPROC procedure);

// One option dialog: its template and its kind of choice, of which it keeps one, process-wide,
// for while it is open. Procedure is the dialog's procedure, in the driver's own call context;
// Run shows the dialog with that procedure inside the catch-all.
template <int templateId, typename Choice>
struct OptionDialog {
    static inline Choice choice;

    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
    {
        CallContextScope driver(CallContext::Driver);
        return OptionDialogMessage(dialog, message, wParam, choice);
    }

    static INT_PTR Run(HWND owner) { return RunOptionDialog(owner, templateId, GuardedDialogProcedure<Procedure>); }
};
