// Drawing a decoded image scaled into a rectangle of the screen.
#pragma once

#include "graphics_state.h"
#include "image_files.h"

namespace plotshow::platform {

// Source pixel that covers target pixel i of a run of target pixels
// showing source pixels: the one under the target pixel's centre,
// floor((2i + 1) x source / (2 x target)).
constexpr long long nearest_source_pixel(long long i, long long source, long long target)
{
    return (2 * i + 1) * source / (2 * target);
}

// Draws image scaled, nearest pixel, to fill the screen rectangle with
// inclusive corners (x0, y0) and (x1, y1), x0 <= x1 and y0 <= y1, cut to
// the clip rectangle. Only the visible part is scaled, so a rectangle far
// larger than the screen costs no more than the screen.
void draw_scaled_image(GraphicsState& s, const RgbImage& image, long long x0, long long y0, long long x1,
                       long long y1);

} // namespace plotshow::platform
