// The steps that change an optical setting of the driver object (pInstrument) and keep the
// calibration state right with it. The optical setters of the exports and the option dialogs
// share them, so that every change of the specular mode goes through one switch.
#pragma once
#include <cstdint>

class Corvane;

// How far settings to keep got: sent to the instrument and written to the settings file, or
// the step they stopped at.
enum class SettingsKept { Yes, NotSent, NotWritten };

// Sends the settings to the instrument and, when that worked, writes the settings file.
SettingsKept SendAndWriteSettings(Corvane& device);
// The same, true when both worked.
bool SendAndSaveSettings(Corvane& device);

// Moves the driver object to the specular mode `wanted`, bringing back the calibration time
// that its settings file keeps for that mode (an expired one marks the calibration needed).
// Nothing is sent or written.
void SwitchSpecularMode(Corvane& device, int32_t wanted);

// The specular step: logs "spSetSp(<value>)", switches with the wait cursor shown, sends and
// writes the settings, logs the line again. 1 done; 0 without a driver object or when the
// settings could not be sent or written (the switch and its calibration mark stand, and the
// cursor is restored either way).
int spSetSp(int specular);
// spSetSp's work, telling how far the settings got (NotSent without a driver object).
SettingsKept SpecularStep(int specular);

// The UV and cut-off step, logged as "DoubleUVCutoffManager": `cutoff` nm above 400 and
// `uvPercent` UV. Only the 400 nm filter exists, with 0 % or 100 % UV; anything else
// returns 0 and changes nothing. A new UV mode is a change of the measuring conditions.
// Then the settings are sent and written: 1 done, 0 failed.
int DoubleUVCutoffManager(int16_t cutoff, float uvPercent);
