// Reading what a dialog box shows, as the operator robot records it.
#pragma once
#include "support/operator_robot.h"

// Caption, class, owner, controls, statics, push buttons and icon of a dialog window.
RobotWindow SurveyWindow(HWND window);

// The standard icon behind an icon handle.
RobotIcon ClassifyIcon(HICON icon);

// The id of the button that Enter would press: DM_GETDEFID, else the default push button,
// else IDOK, IDCANCEL or the first push button that exists; 0 when there is none.
int DefaultButtonId(HWND window, const RobotWindow& seen);

// The text with every '&' mnemonic marker removed ("&&" stands for one '&').
std::string WithoutMnemonics(const std::string& text);
