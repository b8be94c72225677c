// Calibration operations: the instrument's white calibration, the black and green tile
// measurements and the calibration step that records the time.
#include "instrument/corvane.h"

#include "core/clock.h"
#include "exchange/device_link.h"
#include "instrument/instrument_state.h"
#include "module/module_records.h"
#include "messages/corvane_box.h"
#include "messages/message_box.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
constexpr char kWhiteTag[] = "iCalWhite";
constexpr unsigned short kBadWhiteTile = 23071;
} // namespace

int Corvane::iCalWhite()
{
    char reply[1024] = {0};
    char command[1024] = {0};
    bWhiteStepRefused = false;
    if (!InstrumentUsable(kWhiteTag)) {
        LogTagged(kWhiteTag, "Status Fail");
        return 0;
    }
    bool calibrationOk = false;
    int r = pDevice->PerformWhiteCalibration(&calibrationOk, reply, sizeof reply, command, sizeof command);
    LogTagged(kWhiteTag, command);
    LogTagged(kWhiteTag, reply);
    LogTagged(kWhiteTag, calibrationOk ? "calibrationOk == true" : "calibrationOk == false");
    if (r != 0) {
        ReportExchangeError(kWhiteTag, r);
        return 0;
    }
    if (calibrationOk) {
        LogTagged(kWhiteTag, "OK");
    } else {
        LogTagged(kWhiteTag, "FAIL");
        // The maker's emulator always reports its calibration as not done; over its TCP
        // link the driver goes on as if it had succeeded.
        if (!std::strstr(szPortName, "TCP")) {
            bWhiteStepRefused = true;
            ShowCorvaneBox(nullptr, "Error: White calibration failed.", MB_ICONINFORMATION);
            return 0;
        }
    }
    return MeasureTile();
}

int Corvane::iCalibrate()
{
    if (!iCheckStatus())
        return 0;
    if (!iCalWhite()) {
        ShowErrorMessage(hTargetWindow, kBadWhiteTile);
        return 0;
    }
    iSetParameters();
    tCalibTime = NowSeconds();
    return 1;
}

int Corvane::iCalBlack()
{
    if (!InstrumentUsable("iCalBlack")) {
        nMeasureFailed = 1;
        return 0;
    }
    return MeasureTile();
}

// A failed exchange is a failed green measurement like an unusable instrument: the host
// must not be handed the cleared values as delivered data, and the stored green data (the
// settings file keeps them) stay those of the last good measurement.
int Corvane::iMeasureGreen()
{
    nMeasureFailed = 0;
    if (nGreenRun < 1)
        return 1;
    if (!InstrumentUsable("iMeasureGreen")) {
        nMeasureFailed = 1;
        return 0;
    }
    float green[kSpectrumValues];
    std::copy(std::begin(fGreenData), std::end(fGreenData), green);
    float gloss = 0.0f;
    if (DoGetMeasure(green, &gloss) != 1) {
        nMeasureFailed = 1;
        return 0;
    }
    std::copy(std::begin(green), std::end(green), fGreenData);
    fGreenGloss = gloss;
    return 1;
}
