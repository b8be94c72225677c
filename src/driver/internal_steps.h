// Internal steps of the export layer, each logging its own name. (The exports the layer
// calls itself are declared by Corvane32.h.)
#pragma once
#include "Corvane32.h"

#include <windows.h>

int32_t UNI_StartingPoint();   // always 0
int32_t UNI_ValidPoints();     // the driver object's nPoints (31)

// The calibration steps that the exports and the calibration dialog share. Each writes its
// export's name line itself, so that the log reads the same whether the host called the
// export (whose frame then writes no line) or the driver runs the step for itself.
int32_t UNI_BlackCalibration();             // "spSilentBlackCalibration"
// The white step; a settings file it cannot write is shown in a box owned by `owner`.
int32_t UNI_WhiteCalibration(HWND owner);   // "spSilentWhiteCalibration"
int32_t UNI_GreenTile(const char* name);    // "spGreenTile" or "spGreenTileSilent"
// The whole calibration with its tile prompts owned by `owner` ("spSilentCalibration"):
// 1 calibrated, 0 cancelled or failed.
int32_t UNI_SilentCalibration(HWND owner);


// Exported only under its decorated name (a C++ function of no arguments returning int), so
// declared here with C++ linkage rather than in the host header's list.
int32_t spSetReflectanceMode();
