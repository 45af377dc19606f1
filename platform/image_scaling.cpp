/*
 * Builds the visible part of a scaled image in a scratch block and hands it to draw_rgb_block in
 * one call. The source column of each visible target column is worked out once and reused for
 * every row, so the inner loop is a table lookup.
 */
#include "image_scaling.h"

#include <algorithm>
#include <vector>

#include "rgb_blocks.h"

namespace plotshow::platform {

void draw_scaled_image(GraphicsState& s, const RgbImage& image, long long x0, long long y0, long long x1,
                       long long y1)
{
    if (image.width <= 0 || image.height <= 0 || x0 > x1 || y0 > y1)
        return;
    const ClipRect clip = s.clip_rect();
    const long long left = std::max<long long>(x0, clip.x0);
    const long long top = std::max<long long>(y0, clip.y0);
    const long long right = std::min<long long>(x1, clip.x1);
    const long long bottom = std::min<long long>(y1, clip.y1);
    if (left > right || top > bottom)
        return;
    // The scale comes from the whole rectangle, not the clipped part, so clipping cuts the picture
    // without stretching it.
    const long long target_width = x1 - x0 + 1;
    const long long target_height = y1 - y0 + 1;
    // The clip lies within the screen, so the visible block is at most a
    // screen's worth of pixels.
    const auto columns = static_cast<std::size_t>(right - left + 1);
    const auto rows = static_cast<std::size_t>(bottom - top + 1);
    std::vector<std::size_t> source_column(columns);
    // Offsets count from x0: for an image 4 wide drawn over columns -2..5 with the clip starting
    // at 0, i = 0 is target pixel 2, giving 5 x 4 / 16 = source column 1.
    for (std::size_t i = 0; i < columns; ++i)
        source_column[i] = static_cast<std::size_t>(
            nearest_source_pixel(left - x0 + static_cast<long long>(i), image.width, target_width));
    std::vector<std::uint32_t> block(columns * rows);
    for (std::size_t j = 0; j < rows; ++j) {
        const auto source_row = static_cast<std::size_t>(
            nearest_source_pixel(top - y0 + static_cast<long long>(j), image.height, target_height));
        const std::uint32_t* from = image.pixels.data() + source_row * static_cast<std::size_t>(image.width);
        std::uint32_t* to = block.data() + j * columns;
        for (std::size_t i = 0; i < columns; ++i)
            to[i] = from[source_column[i]];
    }
    draw_rgb_block(s, left, top, static_cast<int>(columns), static_cast<int>(rows), block);
}

} // namespace plotshow::platform
