// The instrument events the driver registers, and what their data carries.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

enum EventKind { kEventNone = 0, kEventAttach = 1, kEventDetach = 2, kEventInstrument = 4 };
constexpr int kAllEventKinds = kEventAttach | kEventDetach | kEventInstrument;

constexpr unsigned kEventMeasurementFailed = 0x800001A5u;
constexpr std::size_t kSampleRecordSize = 32768;
constexpr std::size_t kSampleNameOffset = 2;
constexpr std::size_t kSampleReflectanceOffset = 1520;

struct InstrumentEventCode {
    unsigned code;
    const char* name;
    bool carriesSampleRecord;
};

// The eight registered codes, in the order of registration.
const std::vector<InstrumentEventCode>& RegisteredEventCodes();

// Name of an event code as logged; "N/A" for a code outside the table.
const char* EventName(unsigned code);
bool EventCarriesSampleRecord(unsigned code);

// Sample name of a sample record: the text from byte 2, never read beyond the data.
std::string SampleName(const unsigned char* data, std::size_t length);

// Reflectance i (percent) of data set 0 of a sample record.
float SampleReflectancePercent(const unsigned char* data, int index);
