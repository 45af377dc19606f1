// Filled rectangles: bar and bar3d. Coordinates are viewport-relative.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

// Corners put in order; every pixel of the inclusive rectangle filled with
// the fill style; no outline.
void fill_bar(GraphicsState& s, long long left, long long top, long long right, long long bottom);

// bar, then its outline and, for depth != 0, the side and (topflag) top
// edges at (depth, depth * 3 / 4).
void draw_bar3d(GraphicsState& s, long long left, long long top, long long right, long long bottom, long long depth,
                bool topflag);

} // namespace plotshow::platform
