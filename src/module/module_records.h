// Process-wide state of the export layer: one instance per loaded library, zero at load.
#pragma once
#include <windows.h>
#include <atomic>
#include "Corvane32.h"

class Corvane;

extern Corvane* pInstrument;          // the driver object, owned from spInitialize to spClose
extern bool bInitialized;             // set by spInitialize, cleared only by spClose
extern HWND hTargetWindow;            // host status window
extern HMODULE hResources;            // module of dialogs, strings and icons
extern HICON hDriverIcon;
extern int bNeedsCalibration;
extern float fReflectance[148];       // last spectrum handed to the host, as fractions
extern float fGlossValues[148];       // gloss array beside it; the gloss sits in [0]
extern char szFirmwareShort[8];
extern char szFirmwareFull[18];
extern SpectroParams SpectroParamsDefault;
extern SpectroParams SpectroParamsCurrent;

// The initial values of the parameter record.
SpectroParams InitialSpectroParams();

// Sets the geometry code in both parameter records (written by the event thread).
void SetGeometryCode(int16_t code);
