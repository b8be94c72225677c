// libFuzzer target for the driver's handling of the instrument's identity: a fuzzed
// "GetInstrumentInfo" reply is read as the event thread reads it, and a complete identity
// names the settings file. Whatever the reply holds, the file stays one file in the
// calibration folder, and the identity texts stay within their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/instrument/geometry.h"
#include "core/instrument/identity_reply.h"
#include "core/instrument/identity_text.h"
#include "core/settings/settings_names.h"

namespace {

const char kFolder[] = "C:\\Data\\Calibration Files\\";

// The name after the folder: one name, no way out of the folder, and the name's own end.
void CheckStaysInTheFolder(const char* path)
{
    if (std::strncmp(path, kFolder, sizeof kFolder - 1) != 0)
        std::abort();
    std::string name = path + sizeof kFolder - 1;
    if (name.find_first_of("\\/:*?\"<>|") != std::string::npos || name[0] == '.')
        std::abort();
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".CAL") != 0)
        std::abort();
    for (unsigned char c : name)
        if (c < 0x20)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string reply(reinterpret_cast<const char*>(data), size);   // terminated, as in the driver
    InstrumentIdentity identity;
    if (!ReadIdentityReply(0, reply.c_str(), static_cast<int>(reply.size()), identity))
        return 0;
    for (const std::string* value : {&identity.serialNumber, &identity.firmwareVersion, &identity.catalogNumber})
        if (value->size() >= kIdentityFieldSize)
            std::abort();
    char path[520];
    if (ComposeSettingsFilename(kFolder, "Corvane32", identity.serialNumber.c_str(), path, sizeof path))
        CheckStaysInTheFolder(path);
    IsGeometry45Catalog(identity.catalogNumber.c_str());
    ShortenFirmware(identity.firmwareVersion.c_str());
    return 0;
}
