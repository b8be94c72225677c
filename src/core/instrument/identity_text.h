// Texts of the identity exports, free of any platform call.
#pragma once
#include <cstdint>
#include <string>

// Firmware texts: full is the first 17 characters; short is the last 7 of those when
// there are 8 or more, else the whole full text.
struct FirmwareTexts {
    std::string full;
    std::string shortText;
};
FirmwareTexts ShortenFirmware(const char* firmware);

// "45/0", "d/8", "15/10" from a geometry code -(illumination * 100 + viewing), 90 being
// diffuse; empty for codes that are not negative or are -32768.
std::string GeometryText(int16_t code);
