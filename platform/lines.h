// Bresenham lines with the line style (pattern restarting per line,
// thickness), rectangles and polylines. Coordinates are viewport-relative.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

// One line from (x1, y1) to (x2, y2), both ends drawn, in the drawing
// colour and line style; the pattern starts afresh at (x1, y1).
void draw_line(GraphicsState& s, long long x1, long long y1, long long x2, long long y2);

// Outline: top, right, bottom, left edges, each a line of its own.
void draw_rectangle(GraphicsState& s, long long left, long long top, long long right, long long bottom);

// count - 1 lines through count (x, y) pairs; nothing for count < 2 or null.
void draw_polyline(GraphicsState& s, int count, const int* points);

} // namespace plotshow::platform
