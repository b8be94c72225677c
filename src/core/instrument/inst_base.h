// The abstract instrument: fields every instrument has, the virtual operations in their
// slot order, and the spectrum operations that fill a host spectrum record.
#pragma once
#include <cstdint>

// Host spectrum record as filled by iGetSpectrum: count at byte 0, interval at 4, first
// wavelength at 8, a text from byte 16, up to 85 floats from byte 148.
struct HostSpectrumRecord {
    int32_t count;
    int32_t interval;
    int32_t first;
    int32_t reserved;
    char text[132];
    float values[85];
};
static_assert(sizeof(HostSpectrumRecord) == 148 + 85 * 4, "values start at byte 148");

class InstBase {
public:
    InstBase();
    virtual ~InstBase();
    virtual int iRefresh();
    virtual int iCalibrate();
    virtual int iQuery();
    virtual int iRecalibrate();
    virtual int iGetSpectrum(int doMeasure, HostSpectrumRecord* record);
    virtual int iGetSpectrumEx(int doMeasure, HostSpectrumRecord* record, char* serialOut,
                               char* modelOut, char* textOut);
    virtual int iPrepareSpectrum(int doMeasure);
    virtual int iMeasure();

    char szModel[25];
    char szSerialNumber[20];
    char szAux1[130];
    char szAux2[130];
    char szAux3[513];
    char szAux4[26];
    int32_t nDeviceState;
    // The base spectrum is not filled by the Corvane class, whose measurements go to the
    // module's spectrum record; an empty base spectrum makes the spectrum operations
    // deliver no values.
    int32_t nSpectrumPoints;
    int32_t nWavelengthStep;
    int32_t nSpectrumStart;
    char szMeasurementName[1172];
    float fSpectrum[85];

protected:
    // Measures (when asked) and replaces values not above 0.0 by 0.001; returns the
    // measuring result, 1 when no measurement was asked for.
    int MeasureAndClamp(int doMeasure);
};
