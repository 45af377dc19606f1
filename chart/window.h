// The library's state (the window table, the current window, the aspect
// factor) and the world-to-pixel mapping that every drawing operation uses.
#pragma once

#include <chart.h>

#include <cstdint>

namespace plotshow::chart {

inline constexpr int window_count = 10;

// The ten windows, the current window's index and the screen's aspect
// factor (getmaxy() / 480.0), in static storage for the whole run.
extern ChartWindow chart_windows[window_count];
extern std::uint16_t current_window;
extern double aspect_factor;

// The record of the current window.
ChartWindow& current();

// The record of window index, or null when the index is not 0 to 9.
ChartWindow* window_at(std::int16_t index);

// Screen column of world x and screen row of world y in the current
// window: the plot area's first edge plus the low 16 bits of the truncated
// offset, read as a signed 16-bit value.
std::int16_t map_x(double x);
std::int16_t map_y(double y);

} // namespace plotshow::chart
