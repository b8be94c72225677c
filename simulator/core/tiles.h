#pragma once
// What lies under the measuring port: calibration tiles, the open port and coloured samples.
#include <string>
#include <vector>

namespace tiles {

struct Tile {
    const char* name;
    // Reflectance with specular excluded, in percent, at a wavelength in nanometres.
    double (*reflectance)(double nm);
    // Added to every value when the specular component is included (a glossy surface
    // reflects a few percent at its surface; a matte one or an empty port hardly any).
    double specularPercent;
    // 60-degree gloss in gloss units.
    double gloss;
};

const Tile* Find(const std::string& name);
const Tile& Default();
std::vector<std::string> Names();

}  // namespace tiles
