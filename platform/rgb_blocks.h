// Where RGB pixels meet the screen: blocks of 0xRRGGBB pixels drawn into
// the active page. The framebuffer holds colour numbers, so each RGB is
// mapped to the nearest colour that the palette in force shows.
#pragma once

#include <cstdint>
#include <span>

#include "graphics_state.h"
#include "screen_view.h"

namespace plotshow::platform {

// The colour number whose shown RGB is nearest to rgb (0xRRGGBB, the top
// byte ignored) by squared distance in red, green and blue; on a tie the
// lower number.
int nearest_colour(const ShownColours& colours, std::uint32_t rgb);

// Draws width x height RGB pixels (rows top to bottom) with the top-left
// one at screen (x, y), cut to the clip rectangle and the screen, whole
// rows at a time. Draws nothing when rgb holds fewer than width x height
// values or either size is not positive.
void draw_rgb_block(GraphicsState& s, long long x, long long y, int width, int height,
                    std::span<const std::uint32_t> rgb);

} // namespace plotshow::platform
