#include "support/white_tile.h"

#include <cmath>

namespace {

// Reflectance rises from the violet end and levels off, as on a ceramic white tile.
double Rise(int index)
{
    return 1.0 - std::exp(-10.0 * index / 45.0);
}

} // namespace

std::vector<float> WhiteTileReflectance()
{
    std::vector<float> r(31);
    for (int i = 0; i < 31; ++i)
        r[i] = static_cast<float>((86.0 + 4.5 * Rise(i)) / 100.0);
    return r;
}

// Below 400 nm the certified values fall further, as the tile absorbs in the near UV.
std::vector<float> WhiteTileCertified()
{
    std::vector<float> r(40);
    for (int k = 0; k < 40; ++k)
        r[k] = static_cast<float>(86.4 + 4.3 * Rise(k - 4));
    return r;
}
