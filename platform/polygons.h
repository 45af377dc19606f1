// Scanline polygon fill. Coordinates are viewport-relative.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

// Even-odd interior by pixel centres in the fill style, then the outline
// as drawpoly plus the closing edge. Nothing for count < 1 or null.
void fill_polygon(GraphicsState& s, int count, const int* points);

} // namespace plotshow::platform
