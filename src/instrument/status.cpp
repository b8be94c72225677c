// The status check that precedes every instrument operation.
#include "instrument/corvane.h"

#include "core/instrument/fixed_waits.h"
#include "instrument/instrument_state.h"

namespace {
constexpr int kDeviceDisconnected = 609;
}

// Detached, and no attach confirmed or being confirmed since. While the event thread asks a
// returning instrument for its identity, the instrument is not gone: the status check waits for
// that attach as for any other.
bool Corvane::DetachedWithoutAttach() const
{
    return bDetached == 1 && bAttached == 0 && bAttachUnderway == 0;
}

bool Corvane::InstrumentKnownGone() const
{
    return !bDeviceConnected || DetachedWithoutAttach();
}

// The instrument went away and no attach has been confirmed since. Resetting the link and
// waiting for it here held the host's thread on every call, only for the exchange to fail
// after all; the next confirmed attach makes the instrument usable again.
bool Corvane::RefusedAsDetached()
{
    if (!DetachedWithoutAttach())
        return false;
    LogTagged("iCheckStatus", "device is detached");
    return true;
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
    if (RefusedAsDetached())
        return 0;
    for (int i = 0; i < 3 && (bAttached == 0 || !bEventThreadRunning); ++i) {
        WaitMs(kStatusAttachWaitMs);
        // An attach that was being confirmed when the check began may have ended unconfirmed.
        if (RefusedAsDetached())
            return 0;
    }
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

bool Corvane::InstrumentUsable(const char* tag)
{
    if (iCheckStatus())
        return true;
    if (pDevice && InstrumentKnownGone())
        ReportExchangeError(tag, kDeviceDisconnected);
    return false;
}
