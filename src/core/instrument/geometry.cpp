#include "core/instrument/geometry.h"

#include <cctype>

int IsGeometry45Catalog(const char* catalogNumber)
{
    // atoi-like: leading blanks, an optional sign, then digits; saturating so that a long
    // digit string cannot overflow.
    long value = 0;
    if (catalogNumber) {
        const char* p = catalogNumber;
        while (std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        bool negative = (*p == '-');
        if (*p == '+' || *p == '-')
            ++p;
        for (; std::isdigit(static_cast<unsigned char>(*p)) && value < 100000000L; ++p)
            value = value * 10 + (*p - '0');
        if (negative)
            value = -value;
    }
    return (value == 6834 || value == 7070 || value == 7086) ? 0 : 1;
}
