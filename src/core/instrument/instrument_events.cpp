/*
 * Holds the eight registered instrument event codes, each with the name the log shows and whether
 * its data is a sample record. Both lookups search this table in order, and a code not in it gets
 * "N/A" and false.
 */
#include "core/instrument/instrument_events.h"

const std::vector<InstrumentEventCode>& RegisteredEventCodes()
{
    // Built once on the first call and kept to the end of the program, so the pointers Find
    // returns stay valid.
    static const std::vector<InstrumentEventCode> codes = {
        {0x8000019Bu, "Busy", false},
        {0x8000019Cu, "EndMeasure", true},
        {0x8000019Du, "EndOnline", true},
        {0x800001A1u, "NameChanged", true},
        {0x800001A2u, "MeasureZoneEnd", true},
        {0x800001A3u, "SampleDeleted", true},
        {0x800001A4u, "MeasurementDeleted", true},
        {0x800001A5u, "MeasurementFailed", false},
    };
    return codes;
}

namespace {
const InstrumentEventCode* Find(unsigned code)
{
    for (const InstrumentEventCode& c : RegisteredEventCodes())
        if (c.code == code)
            return &c;
    return nullptr;
}
} // namespace

const char* EventName(unsigned code)
{
    const InstrumentEventCode* c = Find(code);
    return c ? c->name : "N/A";
}

bool EventCarriesSampleRecord(unsigned code)
{
    const InstrumentEventCode* c = Find(code);
    return c && c->carriesSampleRecord;
}
