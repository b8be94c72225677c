// The module-wide records: one instance per loaded library, zero at load. Every layer of
// the driver may use them; they use nothing but the core.
#pragma once
#include <windows.h>
#include "core/calibration/calibration_validity.h"
#include "Corvane32.h"

class Corvane;

// The driver object, owned by the exports from spInitialize to spClose. The dialogs reach it
// here: a dialog procedure has no argument to receive it by.
extern Corvane* pInstrument;
extern bool bInitialized;             // set by spInitialize, cleared only by spClose
extern HWND hTargetWindow;            // host status window
extern HMODULE hResources;            // module of dialogs, strings and icons
extern HMODULE hDriverModule;         // the library's own module: stands in for what hResources lacks
extern HICON hDriverIcon;
extern HMODULE hDriverIconSource;     // the resource module hDriverIcon was loaded from
extern CalibrationValidity calibrationValidity;   // holds bNeedsCalibration
// The last measured spectrum as handed to the host (fractions), and the gloss array beside
// it (the gloss in [0]). Measurements reach them through Corvane::iMeasure and MeasureTile.
constexpr int kSpectrumValues = 148;
extern float fReflectance[kSpectrumValues];
extern float fGlossValues[kSpectrumValues];
extern char szFirmwareShort[8];
extern char szFirmwareFull[18];
extern SpectroParams SpectroParamsDefault;
extern SpectroParams SpectroParamsCurrent;

// The initial values of the parameter record.
SpectroParams InitialSpectroParams();

// Sets the geometry code in both parameter records (written by the event thread).
void SetGeometryCode(int16_t code);
