// The check every plot makes first: a series, style, slice or value array
// that the call would read but that is null. Such a call draws nothing and
// changes no graphics setting, as a null text does.
#pragma once

#include <cstddef>

namespace plotshow::chart {

// True when count entries would be read from a null array.
inline bool missing(const void* array, std::size_t count) { return count != 0 && array == nullptr; }

// True when a stacked plot of n_bars bars would read a null per-bar
// segment array, or the table of them is null.
inline bool missing_segments(const double* const* segments, std::size_t n_bars, std::size_t n_segments)
{
    if (n_bars == 0 || n_segments == 0)
        return false;
    if (segments == nullptr)
        return true;
    for (std::size_t i = 0; i < n_bars; ++i)
        if (segments[i] == nullptr)
            return true;
    return false;
}

} // namespace plotshow::chart
