// Platform-free parts of the instrument layer: the XML value scan, error texts, instrument
// event codes and the base spectrum operations.
#include <gtest/gtest.h>

#include "core/instrument/error_text.h"
#include "core/instrument/event_wait_back_off.h"
#include "core/instrument/inst_base.h"
#include "core/instrument/instrument_events.h"
#include "core/records/sample_record.h"
#include "core/records/xml_value.h"

#include <cstring>
#include <vector>

namespace {
// Besides ordinary pairs, this reply holds a value containing a slash, one containing '>', and an
// element with no Value.
const char* kReply =
    "<Reply><String Name=\"SerialNumber\" Value=\"CV-100234\" />"
    "<String Name=\"FamilyType\" Value=\"Corvane\" />"
    "<String Name=\"Path\" Value=\"a/b\" />"
    "<String Name=\"Tag\" Value=\"x>y\" />"
    "<String Name=\"NoValue\" /></Reply>";

// Pre-fills the buffer with 'X' so the check on the last byte proves that FindXmlValue wrote a
// terminator within size.
std::string Find(const char* xml, const char* name, size_t size = 128)
{
    std::vector<char> out(size, 'X');
    FindXmlValue(xml, name, out.data(), size);
    EXPECT_EQ('\0', out[size - 1]);
    return out.data();
}
} // namespace

TEST(FindXmlValue, NameValuePairs)
{
    struct { const char* name; const char* value; } cases[] = {
        {"SerialNumber", "CV-100234"},
        {"FamilyType", "Corvane"},
        {"Family", ""},          // the pattern includes both quotes
        {"Path", "a"},           // stops at a slash
        {"Tag", "x"},            // stops at a greater-than sign
        {"Missing", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, Find(kReply, c.name)) << c.name;
}

TEST(FindXmlValue, ValueOfALaterElementWhenTheNamedOneHasNone)
{
    // The first Value after the name counts, even in the next element.
    EXPECT_EQ("", Find("<a Name=\"NoValue\" />", "NoValue"));
    // A has no Value, so the scan goes on into B's element.
    EXPECT_EQ("v", Find("<a Name=\"A\" /><b Name=\"B\" Value=\"v\" />", "A"));
}

TEST(FindXmlValue, BoundedAndNeverBeyondTheText)
{
    // A size of 5 leaves room for four characters plus the terminator.
    EXPECT_EQ("CV-1", Find(kReply, "SerialNumber", 5));
    EXPECT_EQ("abc", Find("Name=\"N\" Value=\"abc", "N"));   // unterminated value
    // A null text yields an empty string rather than a failure.
    EXPECT_EQ("", Find(nullptr, "N"));
}

TEST(ErrorText, Table)
{
    // Known codes map to fixed texts, returned as they are, including a %s placeholder. Any other
    // code, including 1305 next to the known 1303, gives "unknown error code".
    struct { int code; const char* text; } cases[] = {
        {0, "OK"}, {-1, "Generic error."}, {606, "Message could not be sent - Destination component is unknown."},
        {609, "Device %s has been disconnected"}, {1303, "Measurement error"}, {37, "Timeout happend"},
        {12345, "unknown error code"}, {1305, "unknown error code"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, ErrorText(c.code)) << c.code;
}

TEST(InstrumentEvents, NamesAndRecords)
{
    // Eight registered codes, running from 0x8000019B to 0x800001A5. An unregistered code is named
    // "N/A".
    ASSERT_EQ(8u, RegisteredEventCodes().size());
    EXPECT_EQ(0x8000019Bu, RegisteredEventCodes().front().code);
    EXPECT_EQ(0x800001A5u, RegisteredEventCodes().back().code);
    EXPECT_STREQ("EndMeasure", EventName(0x8000019C));
    EXPECT_STREQ("MeasurementFailed", EventName(0x800001A5));
    EXPECT_STREQ("N/A", EventName(0x80000001));
    EXPECT_TRUE(EventCarriesSampleRecord(0x8000019C));
    EXPECT_FALSE(EventCarriesSampleRecord(0x8000019B));
    EXPECT_FALSE(EventCarriesSampleRecord(0x800001A5));
}

TEST(InstrumentEvents, SampleNameStaysInsideTheData)
{
    // The name starts at byte 2 and ends at a NUL or at the buffer's end. Eight 'A' bytes
    // therefore give six characters, and a two-byte buffer gives none.
    std::vector<unsigned char> record(kSampleRecordSize, 0);
    std::memcpy(&record[2], "White tile", 10);
    EXPECT_EQ("White tile", SampleName(record.data(), record.size()));
    std::vector<unsigned char> unterminated(8, 'A');
    EXPECT_EQ("AAAAAA", SampleName(unterminated.data(), unterminated.size()));
    EXPECT_EQ("", SampleName(unterminated.data(), 2));
}

namespace {
// Returns its scripted results in order and counts the calls. It has only three entries, so a test
// may measure at most three times.
class CountingInstrument : public InstBase {
public:
    int measured = 0;
    int results[3] = {1, 1, 1};
    int iMeasure() override { return results[measured++]; }
};
} // namespace

TEST(BaseSpectrum, PrepareWithoutMeasuringClampsNonPositiveValues)
{
    CountingInstrument inst;
    inst.nSpectrumPoints = 3;
    inst.fSpectrum[0] = -1.0f;
    inst.fSpectrum[1] = 0.0f;
    inst.fSpectrum[2] = 0.5f;
    inst.fSpectrum[3] = -2.0f;   // beyond the count: untouched
    // An argument of 0 prepares without measuring and raises each value at or below zero to 0.001,
    // but only within the first nSpectrumPoints entries.
    EXPECT_EQ(1, inst.iPrepareSpectrum(0));
    EXPECT_EQ(0, inst.measured);
    EXPECT_FLOAT_EQ(0.001f, inst.fSpectrum[0]);
    EXPECT_FLOAT_EQ(0.001f, inst.fSpectrum[1]);
    EXPECT_FLOAT_EQ(0.5f, inst.fSpectrum[2]);
    EXPECT_FLOAT_EQ(-2.0f, inst.fSpectrum[3]);
}

TEST(BaseSpectrum, GetSpectrumRepeatsWhileTheMeasurementIsNegativeAndFillsTheRecord)
{
    CountingInstrument inst;
    inst.results[0] = -1;
    inst.nSpectrumPoints = 2;
    inst.nWavelengthStep = 10;
    inst.nSpectrumStart = 400;
    inst.fSpectrum[0] = 0.25f;
    inst.fSpectrum[1] = 0.75f;
    HostSpectrumRecord record{};
    // The first measurement returns −1, so iGetSpectrum measures again. The second returns 1, and
    // the record then takes the count, step, start wavelength and values.
    EXPECT_EQ(1, inst.iGetSpectrum(1, &record));
    EXPECT_EQ(2, inst.measured);
    EXPECT_EQ(2, record.count);
    EXPECT_EQ(10, record.interval);
    EXPECT_EQ(400, record.first);
    EXPECT_FLOAT_EQ(0.75f, record.values[1]);
}

TEST(BaseSpectrum, FailedMeasurementLeavesTheRecord)
{
    CountingInstrument inst;
    inst.results[0] = 0;
    HostSpectrumRecord record{};
    record.count = 77;
    // A zero result is passed on, and the record keeps its earlier count.
    EXPECT_EQ(0, inst.iGetSpectrum(1, &record));
    EXPECT_EQ(77, record.count);
}

TEST(EventWaitBackOff, DoublesUpToTheLongestAndStartsOverAfterASuccess)
{
    EventWaitBackOff backOff;
    // Each pause doubles from 10, and the step after 640 would be 1280, so it is capped at 1000
    // and stays there until Reset.
    const unsigned expected[] = {10, 20, 40, 80, 160, 320, 640, 1000, 1000};
    for (unsigned pause : expected)
        EXPECT_EQ(pause, backOff.Next());
    backOff.Reset();
    EXPECT_EQ(10u, backOff.Next());
}
