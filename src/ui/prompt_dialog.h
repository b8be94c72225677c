// The tile prompts of a calibration (dialogs 26006 and 26001 for the black and white tile,
// 26007 and 26004 for the same steps in transmission, 26101 for the green tile): the
// operator puts the tile in place and presses Ready, or Cancel.
#pragma once
#include <windows.h>

// The dialog's procedure; the driver exports it as "HowToKeepAnIdiotBusy".
INT_PTR CALLBACK PromptDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs prompt `id` from hResources, owned by `owner`, then repaints the owner, which the
// prompt covered. True for Ready; false for Cancel and for a prompt that cannot be shown.
bool RunPromptDialog(HWND owner, int id);
