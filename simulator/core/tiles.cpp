/*
 * Models each selectable tile as a spectral reflectance curve built from smooth bell and step
 * shapes, plus its specular and gloss values. All of them sit in one fixed table that Find,
 * Default and Names walk by name.
 */
#include "tiles.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace tiles {
namespace {

// Gaussian peak: 1 at the centre and about 0.61 one width away.
double Bell(double nm, double centre, double width)
{
    double t = (nm - centre) / width;
    return std::exp(-0.5 * t * t);
}

// Logistic step: 0.5 at the edge and about 0.73 one width above it; Red at 600 nm gives 4.5 + 76 ×
// 0.5 = 42.5 percent.
double Rise(double nm, double edge, double width)
{
    return 1.0 / (1.0 + std::exp(-(nm - edge) / width));
}

// 86 percent at 400 nm, climbing towards 90.5.
double White(double nm) { return 86.0 + 4.5 * (1.0 - std::exp(-(nm - 400.0) / 45.0)); }
double BlackTrap(double nm) { return 0.30 + 0.15 * (nm - 400.0) / 300.0; }
double Green(double nm) { return 7.0 + 38.0 * Bell(nm, 525.0, 42.0) + 14.0 * Rise(nm, 680.0, 12.0); }
double OpenPort(double) { return 0.05; }
double Red(double nm) { return 4.5 + 76.0 * Rise(nm, 600.0, 11.0); }
double Orange(double nm) { return 5.5 + 80.0 * Rise(nm, 575.0, 12.0); }
double Yellow(double nm) { return 7.0 + 81.0 * Rise(nm, 515.0, 14.0); }
double Blue(double nm) { return 5.0 + 48.0 * Bell(nm, 455.0, 38.0) + 6.0 * Rise(nm, 685.0, 10.0); }
double Violet(double nm) { return 9.0 + 42.0 * Bell(nm, 415.0, 30.0) + 38.0 * Rise(nm, 640.0, 18.0); }
double Grey(double nm) { return 44.0 + 0.6 * (nm - 400.0) / 300.0; }
double Brown(double nm) { return 4.0 + 28.0 * Rise(nm, 605.0, 35.0); }

const Tile kTiles[] = {
    {"white", White, 1.2, 88.0},
    {"black", BlackTrap, 0.05, 0.4},
    {"green", Green, 3.4, 91.0},
    {"open", OpenPort, 0.0, 0.0},
    {"red", Red, 2.6, 72.0},
    {"orange", Orange, 2.2, 64.0},
    {"yellow", Yellow, 1.8, 55.0},
    {"blue", Blue, 3.0, 83.0},
    {"violet", Violet, 0.9, 18.0},
    {"grey", Grey, 0.6, 9.5},
    {"brown", Brown, 0.4, 4.2},
};

}  // namespace

// Exact, case-sensitive match; nullptr for a name not in the table.
const Tile* Find(const std::string& name)
{
    for (const Tile& t : kTiles)
        if (name == t.name)
            return &t;
    return nullptr;
}

const Tile& Default()
{
    // The first entry, white, is the default, so it must stay first in kTiles.
    return kTiles[0];
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const Tile& t : kTiles)
        names.emplace_back(t.name);
    return names;
}

}  // namespace tiles
