// Conversions of outside values (simulator readings, configuration, values computed from them) into
// what counts, indexes or formats: defined for every input, a value that is not a number included.
#pragma once

#include <cmath>
#include <cstdint>

// Truncation toward zero held to the 32-bit range; 0 for a value that is not a number.
inline int32_t TruncToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(value);
}

// The value held to [low, high]; `fallback` for a value that is not a number.
inline double BoundedValue(double value, double low, double high, double fallback) {
    if (std::isnan(value)) return fallback;
    return value < low ? low : value > high ? high : value;
}
