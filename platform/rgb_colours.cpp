#include "rgb_colours.h"

#include "palette.h"

namespace plotshow::platform {

int nearest_colour_number(const GraphicsState& s, std::uint32_t rgb)
{
    const auto component = [](std::uint32_t v, int shift) { return static_cast<int>(v >> shift & 0xFFu); };
    int best = 0;
    long long best_distance = -1;
    for (int n = 0; n < s.mode->colors; ++n) {
        const std::uint32_t shown = shown_rgb(s.palette, *s.mode, n);
        long long distance = 0;
        for (const int shift : {0, 8, 16}) {
            const long long d = component(shown, shift) - component(rgb, shift);
            distance += d * d;
        }
        if (best_distance < 0 || distance < best_distance) {
            best = n;
            best_distance = distance;
        }
    }
    return best;
}

int pixel_value(const GraphicsState& s, int c)
{
    if (s.rgb_pixels)
        return static_cast<int>(rgb_pixel_of_value(c));
    if (is_rgb_value(c))
        return nearest_colour_number(s, rrggbb_of_rgb_pixel(static_cast<std::uint32_t>(c) & 0xFFFFFFu));
    return s.mask(c);
}

int given_value(const GraphicsState& s, int c)
{
    if (s.rgb_pixels)
        return is_rgb_value(c) ? c : c & 15;
    return pixel_value(s, c);
}

} // namespace plotshow::platform
