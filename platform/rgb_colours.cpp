/*
 * Turns colour arguments into stored pixels and into the values reported back, which differ only
 * on RGB screens.
 */
#include "rgb_colours.h"

#include "rgb_blocks.h"
#include "screen_view.h"

namespace plotshow::platform {

int nearest_colour_number(const GraphicsState& s, std::uint32_t rgb) { return nearest_colour(shown_colours(s), rgb); }

int pixel_value(const GraphicsState& s, int c)
{
    if (s.rgb_pixels)
        return static_cast<int>(rgb_pixel_of_value(c));
    // Red sits in the lowest byte, so 0x030000FF is looked up as 0xFF0000.
    if (is_rgb_value(c))
        return nearest_colour_number(s, rrggbb_of_rgb_pixel(static_cast<std::uint32_t>(c) & 0xFFFFFFu));
    return s.mask(c);
}

int given_value(const GraphicsState& s, int c)
{
    // 17 comes back as 1, without the pixel's number flag.
    if (s.rgb_pixels)
        return is_rgb_value(c) ? c : c & 15;
    return pixel_value(s, c);
}

} // namespace plotshow::platform
