// Text: the bitmap font and the stroked fonts, measured and drawn in the
// text style of the state.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

// grOk, or grInvalidFontNum for an unknown font, grError for a bad
// direction or size; nothing changes unless grOk.
int set_text_style(GraphicsState& s, int font, int direction, int size);

// Height and width in pixels of text (null counts as empty).
int text_height(const GraphicsState& s, const char* text);
int text_width(const GraphicsState& s, const char* text);

// Draws text justified at the viewport-relative (x, y) in the drawing
// colour; only glyph pixels are painted, clipped pixel by pixel.
void draw_text(GraphicsState& s, long long x, long long y, const char* text);

} // namespace plotshow::platform
