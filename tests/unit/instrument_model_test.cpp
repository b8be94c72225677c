// The instrument object without a communication library.
#include <gtest/gtest.h>
#include "instrument/geometry.h"

TEST(Geometry, CatalogNumbers)
{
    struct { const char* catalog; int is45; } cases[] = {
        {"6834", 0}, {"7070", 0}, {"7086", 0}, {"7075", 1}, {"1234", 1}, {"", 1},
        {nullptr, 1}, {"7070abc", 0}, {" 6834", 0}, {"99999999999999999999", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.is45, IsGeometry45Catalog(c.catalog)) << (c.catalog ? c.catalog : "(null)");
}
