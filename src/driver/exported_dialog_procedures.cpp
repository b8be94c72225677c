/*
 * Gives the system the exported dialog procedures. Each passes its message unchanged to that
 * dialog's own procedure inside DialogProcedureFrame. The frame counts the message as a running
 * export, marks it as the driver's work, and turns any exception into a log line and a return of
 * 0.
 */
#include "driver/exported_dialog_procedures.h"

#include "driver/export_frame.h"
#include "driver/internal_steps.h"
#include "ui/calibration_dialog.h"
#include "ui/cutoff_dialog.h"
#include "ui/gloss_dialog.h"
#include "ui/prompt_dialog.h"
#include "ui/spot_dialog.h"
#include "ui/uv_dialog.h"

// A 0 returned after an exception tells the dialog manager that the message was not handled.
INT_PTR CALLBACK DerezUv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogProcedureFrame("DerezUv", [&] { return UvDialogProcedure(dialog, message, wParam, lParam); });
}

INT_PTR CALLBACK DerezSpot(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogProcedureFrame("DerezSpot", [&] { return SpotDialogProcedure(dialog, message, wParam, lParam); });
}

INT_PTR CALLBACK DerezGloss(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogProcedureFrame("DerezGloss", [&] { return GlossDialogProcedure(dialog, message, wParam, lParam); });
}

INT_PTR CALLBACK DerezCutoff(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogProcedureFrame("DerezCutoff",
                                [&] { return CutoffDialogProcedure(dialog, message, wParam, lParam); });
}

INT_PTR CALLBACK Calibration(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogProcedureFrame("Calibration", [&] {
        // The calibration dialog gets UNI_SilentCalibration for its Calibrate, so a dialog the
        // host runs itself goes through the same sequence as the export.
        return CalibrationConditionsProcedure(dialog, message, wParam, lParam, UNI_SilentCalibration);
    });
}

INT_PTR CALLBACK HowToKeepAnIdiotBusy(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogProcedureFrame("HowToKeepAnIdiotBusy",
                                [&] { return PromptDialogProcedure(dialog, message, wParam, lParam); });
}
