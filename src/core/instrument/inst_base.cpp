/*
 * Base instrument whose default steps return 0. Measuring goes through MeasureAndClamp, which
 * raises every non-positive spectrum value to 0.001. The spectrum exports then copy the clamped
 * values and the identity texts out to the host.
 */
#include "core/instrument/inst_base.h"
#include "core/text_copy.h"

#include <cstring>

InstBase::InstBase()
    : szModel{}, szSerialNumber{}, szAux1{}, szAux2{}, szAux3{}, szAux4{}, nDeviceState(-1),
      nSpectrumPoints(0), nWavelengthStep(0), nSpectrumStart(0), szMeasurementName{}, fSpectrum{}
{
}

InstBase::~InstBase() = default;

int InstBase::iRefresh() { return 0; }
int InstBase::iCalibrate() { return 0; }
int InstBase::iQuery() { return 0; }
int InstBase::iRecalibrate() { return iCalibrate(); }
int InstBase::iMeasure() { return 0; }

int InstBase::MeasureAndClamp(int doMeasure)
{
    int result;
    // A negative result repeats the measurement with no limit; only 0 or a positive result ends
    // the loop.
    do {
        // A doMeasure other than 1 skips measuring and clamps the spectrum already held, as if the
        // measurement had returned 1.
        result = doMeasure == 1 ? iMeasure() : 1;
        if (result > 0) {
            int count = nSpectrumPoints < 0 ? 0 : (nSpectrumPoints > 85 ? 85 : nSpectrumPoints);
            for (int i = 0; i < count; ++i)
                if (!(fSpectrum[i] > 0.0f))
                    fSpectrum[i] = 0.001f;
        }
    } while (result < 0);
    return result;
}

int InstBase::iPrepareSpectrum(int doMeasure)
{
    MeasureAndClamp(doMeasure);
    return 1;
}

int InstBase::iGetSpectrum(int doMeasure, HostSpectrumRecord* record)
{
    if (MeasureAndClamp(doMeasure) == 0)
        return 0;
    if (!record)
        return 1;
    // At most 85 points are copied, and a negative count copies none.
    int count = nSpectrumPoints < 0 ? 0 : (nSpectrumPoints > 85 ? 85 : nSpectrumPoints);
    record->count = count;
    record->interval = nWavelengthStep;
    record->first = nSpectrumStart;
    CopyText(record->text, sizeof record->text, szMeasurementName);
    std::memcpy(record->values, fSpectrum, sizeof(float) * count);
    return 1;
}

int InstBase::iGetSpectrumEx(int doMeasure, HostSpectrumRecord* record, char* serialOut,
                             char* modelOut, char* textOut)
{
    int result = iGetSpectrum(doMeasure, record);
    if (result == 0)
        return 0;
    if (serialOut)
        std::strcpy(serialOut, szSerialNumber);
    if (modelOut)
        std::strcpy(modelOut, szModel);
    if (textOut)
        std::strcpy(textOut, szAux3);
    return result;
}
