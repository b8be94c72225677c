// One measurement: the request record out, the sample record back, one data set taken.
#include "instrument/corvane.h"

#include "core/instrument/error_text.h"
#include "core/records/sample_record.h"
#include "exchange/device_link.h"
#include "exchange/measurement_record_init.h"
#include "instrument/instrument_state.h"
#include "module/module_records.h"
#include "messages/corvane_box.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr char kTag[] = "DoGetMeasure";
// Only this exchange result marks the link as lost in DoGetMeasure; any other nonzero result is
// only reported.
constexpr int kLinkGone = 606;
} // namespace

// Shows and logs "Error: [code] - text" in the driver's information box.
void Corvane::ReportExchangeError(const char* tag, int code)
{
    char text[256];
    std::snprintf(text, sizeof text, "Error: [%d] - %s", code, ErrorText(code));
    LogTagged(tag, text);
    ShowCorvaneBox(nullptr, text, MB_ICONINFORMATION);
}

// The outputs are cleared first, so every 0 return leaves zeros in them. points clamps nPoints
// into 0..kSamplePoints, so a negative nPoints writes nothing.
int Corvane::DoGetMeasure(float* reflectance, float* gloss)
{
    auto request = std::make_unique<MeasurementRecord>();
    InitMeasurementRecord(*request);
    SetRecordInt32(*request, kMeasureKindOffset, 4);
    LogTagged(kTag, "START");
    int points = nPoints < 0 ? 0 : (nPoints > kSamplePoints ? kSamplePoints : nPoints);
    std::fill(reflectance, reflectance + points, 0.0f);
    *gloss = 0.0f;
    // With no device object the call returns 0 after the START line, with no box.
    if (!pDevice)
        return 0;

    int set = DataSetFor(iIsGeometry45() == 1, nSpecular);
    auto reply = std::make_unique<unsigned char[]>(kSampleRecordSize);
    std::memset(reply.get(), 0, kSampleRecordSize);
    int r = pDevice->GetMeasurementData(*request, reply.get());
    // Only kLinkGone clears the connection state. Every failure is shown to the operator and
    // returns 0.
    if (r != 0) {
        if (r == kLinkGone) {
            nConnectionType = 0;
            nConnected = 0;
            bDeviceConnected = false;
            bAttached = 0;
        }
        ReportExchangeError(kTag, r);
        return 0;
    }
    SampleSet s = ReadSampleSet(reply.get(), set);
    char text[128];
    std::snprintf(text, sizeof text, "L:     %6.2f", s.L);
    LogTagged(kTag, text);
    std::snprintf(text, sizeof text, "a:     %6.2f", s.a);
    LogTagged(kTag, text);
    std::snprintf(text, sizeof text, "b:     %6.2f", s.b);
    LogTagged(kTag, text);
    *gloss = s.gloss;
    std::snprintf(text, sizeof text, "Gloss: %6.2f", s.gloss);
    LogTagged(kTag, text);
    for (int i = 0; i < points; ++i) {
        // Percent becomes a fraction, so 85.0 gives 0.85. Point 3, with a start of 400 and a step
        // of 10, is logged as 430.
        reflectance[i] = s.reflectancePercent[i] * 0.01f;
        std::snprintf(text, sizeof text, "%d: %.2f", nSpectrumStart + i * nWavelengthStep, reflectance[i]);
        LogTagged(kTag, text);
    }
    return 1;
}

// Both arrays are zeroed in full, not just the first nPoints values, and only glossValues[0] is
// filled from fGloss.
int Corvane::MeasureSample(float (&reflectance)[kSpectrumValues], float (&glossValues)[kSpectrumValues])
{
    std::fill(std::begin(reflectance), std::end(reflectance), 0.0f);
    std::fill(std::begin(glossValues), std::end(glossValues), 0.0f);
    if (!InstrumentUsable("iMeasure"))
        return 0;
    if (DoGetMeasure(reflectance, &fGloss) != 1)
        return 0;
    glossValues[0] = fGloss;
    return 1;
}

// The module's spectrum record is written here alone: a sample measurement fills it with the
// gloss array, and a tile measurement of the calibration steps fills it too.
int Corvane::iMeasure()
{
    LogMessage("iMeasure");
    return MeasureSample(fReflectance, fGlossValues);
}

// Unlike iMeasure, this skips the usability check and leaves fGlossValues untouched.
int Corvane::MeasureTile()
{
    return DoGetMeasure(fReflectance, &fGloss) == 1 ? 1 : 0;
}
