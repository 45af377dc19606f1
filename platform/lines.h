// Bresenham lines with the line style (pattern restarting per line,
// thickness), rectangles and polylines. Coordinates are viewport-relative
// unless a function says otherwise.
#pragma once

#include <cstdint>

#include "graphics_state.h"

namespace plotshow::platform {

// What a line is drawn with.
struct LinePen {
    int color = 15;               // colour number, already masked
    std::uint16_t pattern = 0xFFFF; // bit 15 is the first pixel of a line
    int thickness = 1;            // 1, or 3 for the line and its two neighbours
    bool exclusive_or = false;    // combine the colour with each pixel instead of storing it
};

// The drawing colour and line style in force.
LinePen current_pen(const GraphicsState& s);

// One line between screen pixels (x1, y1) and (x2, y2), both ends drawn,
// cut to clip; the pattern starts at (x1, y1). Coordinates are clamped to
// coordinate_limit, so every product of the clipping arithmetic fits in
// 128 bits.
void draw_screen_line(GraphicsState& s, const ClipRect& clip, long long x1, long long y1, long long x2, long long y2,
                      const LinePen& pen);

// One line from (x1, y1) to (x2, y2), both ends drawn, with pen (by
// default the drawing colour and line style); the pattern starts afresh at
// (x1, y1).
void draw_line(GraphicsState& s, long long x1, long long y1, long long x2, long long y2, const LinePen& pen);
void draw_line(GraphicsState& s, long long x1, long long y1, long long x2, long long y2);

// Outline: top, right, bottom, left edges, each a line of its own.
void draw_rectangle(GraphicsState& s, long long left, long long top, long long right, long long bottom,
                    const LinePen& pen);
void draw_rectangle(GraphicsState& s, long long left, long long top, long long right, long long bottom);

// count - 1 lines through count (x, y) pairs; nothing for count < 2 or null.
void draw_polyline(GraphicsState& s, int count, const int* points, const LinePen& pen);
void draw_polyline(GraphicsState& s, int count, const int* points);

} // namespace plotshow::platform
