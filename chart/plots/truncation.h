// Real numbers to whole pixels and degrees: truncated toward zero, with a
// defined answer for every double.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace plotshow::chart {

// v truncated toward zero. A value beyond the range of int gives the
// nearest end of that range and a value that is not a number gives 0, so
// a curve that runs off to infinity is still clipped by the viewport.
inline int truncate_to_int(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// v truncated toward zero as above, then its low 16 bits read as signed.
inline std::int16_t truncate_to_int16(double v) { return static_cast<std::int16_t>(truncate_to_int(v)); }

} // namespace plotshow::chart
