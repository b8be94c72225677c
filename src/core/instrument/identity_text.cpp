/*
 * Turns a raw firmware string and a signed geometry code into display texts.
 */
#include "core/instrument/identity_text.h"

#include <cstring>

FirmwareTexts ShortenFirmware(const char* firmware)
{
    FirmwareTexts t;
    if (firmware)
        t.full.assign(firmware, strnlen(firmware, 17));
    t.shortText = t.full.size() >= 8 ? t.full.substr(t.full.size() - 7) : t.full;
    return t;
}

std::string GeometryText(int16_t code)
{
    if (code >= 0 || code == INT16_MIN)
        return std::string();
    int g = code;
    // For -9008 the viewing angle is 8 and the illumination is 90, shown as "d/8"; -4500 gives
    // "45/0".
    int viewing = (-g) % 100;
    int illumination = g / -100;
    std::string text = illumination == 90 ? "d" : std::to_string(illumination);
    return text + "/" + std::to_string(viewing);
}
