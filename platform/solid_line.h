// A solid one-pixel Bresenham line in screen pixels, with no line style:
// the strokes of the stroked fonts. Only the part inside the clip is
// walked, so a long line costs no more than the clip is wide.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

// Longest run along either axis that is drawn; longer lines are dropped
// (the stroked fonts never make one), which keeps the step arithmetic
// inside 64 bits.
inline constexpr long long solid_line_limit = 1LL << 30;

// Screen pixels from (x0, y0) to (x1, y1), both ends drawn, in one colour
// number (already masked).
void draw_solid_line(GraphicsState& s, const ClipRect& clip, long long x0, long long y0, long long x1, long long y1,
                     int color);

} // namespace plotshow::platform
