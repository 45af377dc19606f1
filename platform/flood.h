// Span flood fill with its own scratch buffer.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

// Fills the 4-connected region around the viewport-relative seed of pixels
// whose colour is not border (masked), inside the clip, with the fill style.
void flood_fill(GraphicsState& s, long long x, long long y, int border);

} // namespace plotshow::platform
