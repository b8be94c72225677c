/*
 * Give the reported point range: start index 0, then nPoints, or 31 without a driver object.
 */
#include "driver/internal_steps.h"
#include "instrument/corvane.h"
#include "log/log.h"
#include "module/module_records.h"

int32_t UNI_StartingPoint()
{
    WriteLog("UNI_StartingPoint");
    return 0;
}

int32_t UNI_ValidPoints()
{
    WriteLog("UNI_ValidPoints");
    return pInstrument ? pInstrument->nPoints : 31;
}
