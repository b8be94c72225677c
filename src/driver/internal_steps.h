// Internal steps of the export layer, each logging its own name. (The exports the layer
// calls itself are declared by Corvane32.h.)
#pragma once
#include "Corvane32.h"

int32_t UNI_StartingPoint();   // always 0
int32_t UNI_ValidPoints();     // the driver object's nPoints (31)

