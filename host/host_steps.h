// Steps shared by the commands: the printouts of the instrument and the calibration through the
// driver's dialog, with the tile each prompt asks for put under the emulator's port.
#pragma once
#include <string>

#include "instrument_session.h"

struct HostContext;
// The instrument as corvane-host prints it (state_printout.cpp): who it is and how long its
// calibration lasts; the optical settings it was left with and whether it is calibrated.
void PrintInfo(const InstrumentSession& session);
void PrintSettings(const InstrumentSession& session);
bool CalibrateInstrument(HostContext& host, const InstrumentSession& session, std::string* error);
