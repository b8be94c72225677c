// The control report printed from the control measurement dialog.
#pragma once
#include <windows.h>

#include "core/report/report_layout.h"

// What the report shows of the last measurement and the driver object; the caption is
// the dialog's.
ControlReportData CurrentControlReportData(HWND dialog);

// Prints the control report on the default printer as the job "RIREVER"; without a
// default printer nothing is printed and nothing is shown.
void PrintControlReport(HWND dialog);
