// The status check that precedes every instrument operation.
#include "instrument/corvane.h"

#include "core/instrument/fixed_waits.h"
#include "instrument/instrument_state.h"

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
    for (int i = 0; i < 3 && (bAttached == 0 || !bEventThreadRunning); ++i)
        WaitMs(kStatusAttachWaitMs);
    if (bDetached == 1) {
        // The link kind follows the emulator: a TCP link is used only with it.
        if (bEmulator == 1)
            ResetTCP(1);
        else
            ResetUSB(1);
        if (bAttached == 0)
            return 0;
    }
    WaitMs(kStatusSettleWaitMs);
    return 1;
}
