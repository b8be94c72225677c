// The instrument's identity as its "GetInstrumentInfo" reply gives it, and whether the
// exchange brought a reply at all.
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

// Reads the six values from a reply text (terminated, replyLength bytes as the library gave
// them). True when the exchange brought a reply document: the library's result is 0 and the
// reply is neither empty nor the instrument's error answer (eight bytes of code). Such a
// reply is the instrument's identity whatever values it names: an instrument without a serial
// number uses the shared settings file, one without a catalog number is a 45/0 instrument.
// Only a failed exchange leaves the identity unknown.
bool ReadIdentityReply(int libraryResult, const char* reply, int replyLength, InstrumentIdentity& identity);

// The instrument's error answer: eight bytes, a code first, in place of a document.
bool IsInstrumentErrorAnswer(const char* reply, int replyLength);
