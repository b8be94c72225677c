/*
 * Checks that a GetInstrumentInfo exchange brought a reply document, then pulls six named XML
 * values out of it through FindXmlValue, each into a 128-byte buffer.
 */
#include "core/instrument/identity_reply.h"

#include "core/records/xml_value.h"

namespace {

std::string ValueOf(const char* reply, const char* name)
{
    char value[kIdentityFieldSize];
    return FindXmlValue(reply, name, value, sizeof value);
}

} // namespace

bool IsInstrumentErrorAnswer(const char* reply, int replyLength)
{
    // Any eight-byte reply that does not open with '<' counts as the error answer; an eight-byte
    // reply starting with '<' passes.
    return replyLength == 8 && reply && reply[0] != '<';
}

bool ReadIdentityReply(int libraryResult, const char* reply, int replyLength, InstrumentIdentity& identity)
{
    // The identity is reset first, so a failed exchange leaves every field empty rather than
    // stale.
    identity = InstrumentIdentity();
    if (libraryResult != 0 || !reply || replyLength <= 0 || reply[0] == '\0' ||
        IsInstrumentErrorAnswer(reply, replyLength))
        return false;
    identity.serialNumber = ValueOf(reply, "SerialNumber");
    identity.firmwareVersion = ValueOf(reply, "FirmwareVersion");
    identity.mechOpticVersion = ValueOf(reply, "MechOpticVersion");
    identity.familyType = ValueOf(reply, "FamilyType");
    identity.subFamilyType = ValueOf(reply, "SubFamilyType");
    identity.catalogNumber = ValueOf(reply, "CatalogNumber");
    return true;
}
