#pragma once
// The instrument's identity as reported by "GetInstrumentInfo".
#include <string>

namespace sim {

struct Identity {
    std::string serialNumber = "CV100234";
    std::string firmwareVersion = "2.14.3";
    std::string mechOpticVersion = "1.2";
    std::string familyType = "Corvane";
    std::string subFamilyType = "Corvane Gloss";
    std::string catalogNumber = "6834";  // a d/8 instrument; 45/0 for numbers other than 6834, 7070, 7086
};

constexpr size_t kMaxIdentityValue = 255;

// Points at the field for a reply name such as "SerialNumber"; null for an unknown name.
std::string* IdentityField(Identity& identity, const std::string& name);
// A value must survive the host's name/value scan, which stops at '"', '/' and '>'.
bool IsValidIdentityValue(const std::string& value);
std::string InstrumentInfoXml(const Identity& identity);

}  // namespace sim
