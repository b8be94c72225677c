// Instrument commands that need a connected instrument. Until the link is built they
// report that the instrument is not usable.
#include "instrument/corvane.h"

int Corvane::iCheckStatus()
{
    LogMessage("iCheckStatus");
    if (!pDevice) {
        LogTagged("iCheckStatus", "device is NULL");
        return 0;
    }
    if (!bDeviceConnected) {
        LogTagged("iCheckStatus", "device is disconnected");
        return 0;
    }
    return 0;
}

int Corvane::iCalibrate() { return 0; }
int Corvane::iMeasure() { return 0; }
int Corvane::iMeasureGreen() { return 0; }
int Corvane::iCalBlack() { return 0; }
int Corvane::iCalWhite() { return 0; }
