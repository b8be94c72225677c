// The instrument's identity as its "GetInstrumentInfo" reply gives it, and whether the reply
// is complete enough to confirm an attach.
#pragma once
#include <cstddef>
#include <string>

// Each value as the driver's identity fields keep it: at most 127 characters.
struct InstrumentIdentity {
    std::string serialNumber;
    std::string firmwareVersion;
    std::string mechOpticVersion;
    std::string familyType;
    std::string subFamilyType;
    std::string catalogNumber;
};

constexpr std::size_t kIdentityFieldSize = 128;

// Reads the six values from a reply text (terminated). The identity is complete when the
// exchange went through (libraryResult 0) and the reply names a serial number: without one
// the instrument's settings file, geometry and calibration key cannot be told. An instrument
// error answer (eight bytes of code) or an empty reply names none. A missing catalog number
// is allowed (it reads as a 45/0 instrument).
bool ReadIdentityReply(int libraryResult, const char* reply, InstrumentIdentity& identity);
