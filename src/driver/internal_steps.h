// Internal steps of the export layer, each logging its own name. (The exports the layer
// calls itself are declared by Corvane32.h.)
#pragma once
#include "Corvane32.h"

int32_t UNI_StartingPoint();   // always 0
int32_t UNI_ValidPoints();     // the driver object's nPoints (31)


// Exported only under its decorated name (a C++ function of no arguments returning int), so
// declared here with C++ linkage rather than in the host header's list.
int32_t spSetReflectanceMode();
