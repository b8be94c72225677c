// The status check that precedes every instrument operation.
#include "instrument/corvane.h"

#include "core/instrument/fixed_waits.h"
#include "instrument/instrument_state.h"

namespace {
constexpr int kDeviceDisconnected = 609;
}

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
    if (bDetached == 1 && bAttached == 0) {
        // The instrument went away and no attach has been confirmed since (it was lost again
        // while the library re-attached it). Waiting for it here held the host's thread for
        // twenty seconds per check, silently; this fails as a detach does: at once, with the
        // exchange box, once (later checks find the device disconnected until it attaches).
        bDeviceConnected = false;
        ReportExchangeError("iCheckStatus", kDeviceDisconnected);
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
