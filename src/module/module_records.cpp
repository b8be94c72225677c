/*
 * Defines the module-wide records and the starting values of the two spectro parameter records,
 * which begin identical.
 */
#include "module/module_records.h"

#include <cstring>

Corvane* pInstrument = nullptr;
bool bInitialized = false;
HWND hTargetWindow = nullptr;
HMODULE hResources = nullptr;
HMODULE hDriverModule = nullptr;
HICON hDriverIcon = nullptr;
HMODULE hDriverIconSource = nullptr;
CalibrationValidity calibrationValidity;
float fReflectance[kSpectrumValues] = {0};
float fGlossValues[kSpectrumValues] = {0};
char szFirmwareShort[8] = {0};
char szFirmwareFull[18] = {0};
SpectroParams SpectroParamsDefault = InitialSpectroParams();
SpectroParams SpectroParamsCurrent = InitialSpectroParams();

SpectroParams InitialSpectroParams()
{
    SpectroParams p;
    // Zeroing the whole record first leaves every field not set below, and any padding, at zero.
    std::memset(&p, 0, sizeof p);
    p.geometryCode = -4500;
    std::strcpy(p.serialNumber, "12345");
    p.reserved[0] = 0x71;
    p.reserved[1] = 0x00;
    p.reserved[2] = 0xE7;
    p.specularCode = 'E';
    p.apertureCode = 'S';
    p.apertureCode2 = 'S';
    p.uvPercent = 100;
    p.cutOffCode = 0;
    p.energyCode = 1;
    p.modeChar = 'R';
    return p;
}

void SetGeometryCode(int16_t code)
{
    // The default and current records are written together, so their geometry codes stay equal
    // after each call.
    SpectroParamsCurrent.geometryCode = code;
    SpectroParamsDefault.geometryCode = code;
}
