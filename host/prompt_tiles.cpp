#include "prompt_tiles.h"

namespace {
bool Shows(const std::vector<std::string>& texts, const char* text)
{
    for (const std::string& t : texts)
        if (t == text)
            return true;
    return false;
}
} // namespace

std::string TileForPrompt(const std::string& caption, const std::vector<std::string>& texts)
{
    // In transmission the black step blocks the lens with the black cardboard and the white
    // step puts the white standard against the port.
    if (caption == "TRANSMISSION: Blocking the lens ")
        return "black";
    if (caption == "TRANSMISSION:White Standard Calib.")
        return "white";
    if (caption != "Prepare for calibration")
        return std::string();
    if (Shows(texts, "Set black tile"))
        return "black";
    if (Shows(texts, "Set white tile"))
        return "white";
    if (Shows(texts, "Set green tile"))
        return "green";
    return std::string();
}
