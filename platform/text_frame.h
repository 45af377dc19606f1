// Where a line of text lands on the screen. The text paths lay glyphs out
// in glyph space: u runs along the text from its start, v runs down from
// the top of the capitals. The frame turns glyph space into screen pixels
// for either direction and tells which part of glyph space is visible, so
// that glyphs wholly outside the clip are skipped without being drawn.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

enum class TextDirection { horizontal, vertical };

// A glyph-space rectangle, inclusive; empty when u0 > u1 or v0 > v1.
struct GlyphWindow {
    long long u0;
    long long u1;
    long long v0;
    long long v1;
};

struct TextFrame {
    long long origin_x; // screen pixel of glyph-space (0, 0)
    long long origin_y;
    TextDirection direction;
    ClipRect clip;
    int color; // pixel value: colour number already masked, or RGB pixel

    // Horizontal text runs right with v down; vertical text is turned 90
    // degrees counter-clockwise, so u runs up the screen and v to the right.
    long long screen_x(long long u, long long v) const
    {
        return direction == TextDirection::horizontal ? origin_x + u : origin_x + v;
    }
    long long screen_y(long long u, long long v) const
    {
        return direction == TextDirection::horizontal ? origin_y + v : origin_y - u;
    }

    // The glyph-space rectangle that maps onto the clip rectangle.
    GlyphWindow visible() const
    {
        if (direction == TextDirection::horizontal)
            return {clip.x0 - origin_x, clip.x1 - origin_x, clip.y0 - origin_y, clip.y1 - origin_y};
        return {origin_y - clip.y1, origin_y - clip.y0, clip.x0 - origin_x, clip.x1 - origin_x};
    }
};

} // namespace plotshow::platform
