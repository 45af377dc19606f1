// What every data plot shares: it draws inside a viewport set to the
// current window's plot area, in pixels relative to the plot area's
// top-left corner, and gives the whole screen back when it is done.
#pragma once

#include <cstdint>

#include "pixels.h"
#include "window.h"

namespace plotshow::chart {

// The viewport becomes the current window's plot area, clipping on.
void enter_plot_area();

// The viewport becomes the whole screen again, clipping on.
void leave_plot_area();

// The column of world x and the row of world y, counted from the plot
// area's left and top edges in signed 16-bit arithmetic that wraps.
// Asked for every data point, so inline.
inline std::int16_t plot_x(double x)
{
    const ChartWindow& w = current();
    return static_cast<std::int16_t>(pixel_add(map_x(w, x), -static_cast<int>(w.plot_left)));
}

inline std::int16_t plot_y(double y)
{
    const ChartWindow& w = current();
    return static_cast<std::int16_t>(pixel_add(map_y(w, y), -static_cast<int>(w.plot_top)));
}

} // namespace plotshow::chart
