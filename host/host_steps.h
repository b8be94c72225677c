// Steps shared by the commands: the identity report and the calibration through the
// driver's dialog, with the tile each prompt asks for put under the emulator's port.
#pragma once
#include <string>

#include "instrument_session.h"

struct HostContext;
void PrintInfo(const InstrumentSession& session);
bool CalibrateInstrument(HostContext& host, const InstrumentSession& session, std::string* error);
