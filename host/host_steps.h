// Steps shared by the commands: the identity report and the calibration with the
// emulator's tiles put under the port.
#pragma once
#include <string>

#include "instrument_session.h"

struct HostContext;
void PrintInfo(const InstrumentSession& session);
bool CalibrateInstrument(HostContext& host, const InstrumentSession& session, std::string* error);
