// The span core under every filled shape and every straight run of pixels:
// clip once, then write a solid or 8 x 8 patterned row.
#pragma once

#include <algorithm>

#include "fill_patterns.h"
#include "graphics_state.h"

namespace plotshow::platform {

// Primitives clamp coordinates to this magnitude, far outside any int plus
// a viewport offset, so that their arithmetic cannot overflow.
inline constexpr long long coordinate_limit = 1LL << 40;

inline long long clamp_coordinate(long long v)
{
    return v < -coordinate_limit ? -coordinate_limit : v > coordinate_limit ? coordinate_limit : v;
}

// Screen row y from column x0 to x1 (inclusive, either order, any values)
// in the fill style: set pattern bits paint the fill colour, clear bits
// the background (colour 0 on classic screens, the colour setbkcolor chose
// on RGB screens); the pattern row and bit come from the screen position.
void fill_span(GraphicsState& s, const ClipRect& clip, long long y, long long x0, long long x1);

// Screen rows y0 to y1 from column x0 to x1 (inclusive, either order,
// any values) in the fill style: fill_span on each row, clipped once.
void fill_rect(GraphicsState& s, const ClipRect& clip, long long y0, long long y1, long long x0, long long x1);

// Screen row y from x0 to x1 in one pixel value (already masked).
void solid_span(GraphicsState& s, const ClipRect& clip, long long y, long long x0, long long x1, int color);

// Screen rows y0 to y1 from column x0 to x1 (inclusive, either order,
// any values) in one pixel value (already masked), clipped once.
void solid_rect(GraphicsState& s, const ClipRect& clip, long long y0, long long y1, long long x0, long long x1,
                int color);

// One screen pixel in one pixel value, if inside the clip.
void plot_pixel(GraphicsState& s, const ClipRect& clip, long long x, long long y, int color);

// The 8 row bytes of the fill style in force (the user rows for USER_FILL).
inline const std::uint8_t* fill_pattern_rows(const GraphicsState& s)
{
    if (s.fill.pattern == 12)
        return s.fill.user_rows.data();
    const int p = std::clamp(s.fill.pattern, 0, 11);
    return fill_patterns[static_cast<std::size_t>(p)].data();
}

} // namespace plotshow::platform
