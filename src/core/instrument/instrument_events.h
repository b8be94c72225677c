// The instrument events the driver registers, and what their data carries.
#pragma once
#include <vector>

enum EventKind { kEventNone = 0, kEventAttach = 1, kEventDetach = 2, kEventInstrument = 4 };
constexpr int kAllEventKinds = kEventAttach | kEventDetach | kEventInstrument;

constexpr unsigned kEventMeasurementFailed = 0x800001A5u;

struct InstrumentEventCode {
    unsigned code;
    const char* name;
    bool carriesSampleRecord;
};

// The eight registered codes, in the order of registration.
const std::vector<InstrumentEventCode>& RegisteredEventCodes();

// Name of an event code as logged; "N/A" for a code outside the table.
const char* EventName(unsigned code);
// Whether the event's data is a sample record (core/records/sample_record.h).
bool EventCarriesSampleRecord(unsigned code);
