// The shape the option dialogs (UV, cut-off filter, aperture, specular component) share:
// the working choice is shown when the dialog opens, OK takes it, Cancel leaves everything
// as it was, and any other command is a click on one of the dialog's own controls.
#pragma once
#include <windows.h>

struct OptionDialogSteps {
    INT_PTR (*start)(HWND dialog);                  // WM_INITDIALOG; its result
    void (*accept)(HWND dialog);                    // OK, before the dialog ends
    void (*choose)(HWND dialog, WPARAM wParam);     // any other command; may be null
};

// The body of an option dialog's procedure.
INT_PTR OptionDialogMessage(HWND dialog, UINT message, WPARAM wParam, const OptionDialogSteps& steps);

// Runs the dialog templateId from hResources, owned by `owner`, with the host's messages
// pumped meanwhile: 0 when closed, -1 when it cannot be shown.
INT_PTR RunOptionDialog(HWND owner, int templateId, DLGPROC procedure);
