// Font 0: the 8 x 8 bitmap font, each font pixel drawn as a size x size
// block, glyph bits written as whole spans.
#pragma once

#include <string_view>

#include "text_frame.h"

namespace plotshow::platform {

// Pixels per font pixel: the size, with size 0 (the user size, which only
// the stroked fonts take) drawn as size 1.
int bitmap_block(int size);

// 8 x block pixels high; 8 x block wide per glyph, the glyphs counted as
// text_encoding.h reads them (UTF-8 when utf8 is set).
int bitmap_text_height(int size);
long long bitmap_text_width(int size, std::string_view text, bool utf8);

// Draws text in glyph space starting at u = 0, top of the cell at v = 0.
void draw_bitmap_text(GraphicsState& s, const TextFrame& frame, int size, std::string_view text);

} // namespace plotshow::platform
