#include "support/white_tile.h"

#include <cmath>
#include <fstream>
#include <sstream>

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

std::vector<std::string> CertificateColumns(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> columns;
    for (int n = 0; n < 4 && std::getline(in, line); ++n) {
        std::istringstream words(line);
        for (std::string word; words >> word;)
            columns.push_back(word);
    }
    return columns;
}
