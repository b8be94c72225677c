/*
 * Maps reply names to Identity fields, checks values before they are stored, and renders the
 * identity as the GetInstrumentInfo XML reply. The reply has one String element per field, in a
 * fixed order, with CRLF line ends.
 */
#include "identity.h"

namespace sim {

std::string* IdentityField(Identity& identity, const std::string& name)
{
    if (name == "SerialNumber") return &identity.serialNumber;
    if (name == "FirmwareVersion") return &identity.firmwareVersion;
    if (name == "MechOpticVersion") return &identity.mechOpticVersion;
    if (name == "FamilyType") return &identity.familyType;
    if (name == "SubFamilyType") return &identity.subFamilyType;
    if (name == "CatalogNumber") return &identity.catalogNumber;
    return nullptr;
}

bool IsValidIdentityValue(const std::string& value)
{
    // The empty value is allowed. The limit counts bytes, so the most accepted is 255.
    if (value.size() > kMaxIdentityValue)
        return false;
    for (unsigned char c : value)
        if (c < 0x20 || c == '"' || c == '/' || c == '>' || c == '<' || c == '&')
            return false;
    return true;
}

// The value is inserted without escaping. That is why IsValidIdentityValue refuses quotes and
// markup characters.
static void AppendValue(std::string& xml, const char* name, const std::string& value)
{
    xml += "    <String Name=\"";
    xml += name;
    xml += "\" Value=\"";
    xml += value;
    xml += "\" />\r\n";
}

std::string InstrumentInfoXml(const Identity& identity)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                      "<Reply Id=\"4\" Command=\"GetInstrumentInfo\" Result=\"OK\">\r\n";
    AppendValue(xml, "SerialNumber", identity.serialNumber);
    AppendValue(xml, "FirmwareVersion", identity.firmwareVersion);
    AppendValue(xml, "MechOpticVersion", identity.mechOpticVersion);
    AppendValue(xml, "FamilyType", identity.familyType);
    AppendValue(xml, "SubFamilyType", identity.subFamilyType);
    AppendValue(xml, "CatalogNumber", identity.catalogNumber);
    xml += "</Reply>\r\n";
    return xml;
}

}  // namespace sim
