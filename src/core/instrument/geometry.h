// Measuring geometry from the instrument's catalog number.
#pragma once

// 1 for a 45/0 instrument, 0 for a d/8 instrument (catalog numbers 6834, 7070, 7086).
// The catalog number is read by its leading digits; none counts as 0.
int IsGeometry45Catalog(const char* catalogNumber);

constexpr short kGeometryCode45 = -4500;
constexpr short kGeometryCodeD8 = -9008;
