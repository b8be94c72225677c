// The catch-all around every dialog procedure of the driver. A dialog's handler runs inside
// the system's dialog manager, called from the host's message loop: an exception that left
// it would unwind through frames that are not the driver's and end the host. Caught here, it
// is logged, the message counts as not handled, and the dialog stays for the operator.
#pragma once
#include <windows.h>

#include <exception>

void LogDialogException(const char* what) noexcept;

template <INT_PTR(CALLBACK* Procedure)(HWND, UINT, WPARAM, LPARAM)>
INT_PTR CALLBACK GuardedDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    try {
        return Procedure(dialog, message, wParam, lParam);
    } catch (const std::exception& e) {
        LogDialogException(e.what());
    } catch (...) {
        LogDialogException(nullptr);
    }
    return 0;
}
