#include "rgb_blocks.h"

#include "rgb_colours.h"

#include <algorithm>
#include <array>

namespace plotshow::platform {
namespace {

int squared_distance(std::uint32_t a, std::uint32_t b)
{
    const auto component = [](std::uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFFu); };
    int sum = 0;
    for (int shift : {16, 8, 0}) {
        const int d = component(a, shift) - component(b, shift);
        sum += d * d;
    }
    return sum;
}

// Remembers the nearest colour of recently seen RGB values: images repeat
// few colours many times, and the search costs one pass over the palette.
// Direct-mapped; an empty slot holds a key with the top bit set, which no
// 24-bit RGB value has.
class NearestColourCache {
public:
    explicit NearestColourCache(const ShownColours& colours) : colours_(colours) { keys_.fill(0x80000000u); }

    std::uint8_t lookup(std::uint32_t rgb)
    {
        rgb &= 0xFFFFFFu;
        const std::size_t slot = (rgb * 0x9E3779B1u) >> (32 - slot_bits);
        if (keys_[slot] != rgb) {
            keys_[slot] = rgb;
            values_[slot] = static_cast<std::uint8_t>(nearest_colour(colours_, rgb));
        }
        return values_[slot];
    }

private:
    static constexpr int slot_bits = 12;
    const ShownColours& colours_;
    std::array<std::uint32_t, std::size_t{1} << slot_bits> keys_{};
    std::array<std::uint8_t, std::size_t{1} << slot_bits> values_{};
};

} // namespace

int nearest_colour(const ShownColours& colours, std::uint32_t rgb)
{
    int best = 0;
    int best_distance = -1;
    const auto entries = colours.entries();
    for (std::size_t c = 0; c < entries.size(); ++c) {
        const int d = squared_distance(entries[c], rgb);
        // Strictly nearer only, so a tie keeps the lower number.
        if (best_distance < 0 || d < best_distance) {
            best = static_cast<int>(c);
            best_distance = d;
        }
    }
    return best;
}

void draw_rgb_block(GraphicsState& s, long long x, long long y, int width, int height,
                    std::span<const std::uint32_t> rgb)
{
    if (width <= 0 || height <= 0 ||
        rgb.size() / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
        return;
    const ClipRect clip = s.clip_rect();
    const long long x0 = std::max<long long>(x, clip.x0);
    const long long y0 = std::max<long long>(y, clip.y0);
    const long long x1 = std::min<long long>(x + width - 1, clip.x1);
    const long long y1 = std::min<long long>(y + height - 1, clip.y1);
    if (x0 > x1 || y0 > y1)
        return;
    const auto columns = static_cast<std::size_t>(x1 - x0 + 1);
    const auto source_row = [&](long long row) {
        return rgb.data() + static_cast<std::size_t>(row - y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x0 - x);
    };
    // A screen of RGB pixels takes the colours as they are.
    if (s.rgb_pixels) {
        for (long long row = y0; row <= y1; ++row) {
            const std::uint32_t* source = source_row(row);
            std::uint32_t* target = s.rgb_screen.row(static_cast<int>(row)) + x0;
            for (std::size_t i = 0; i < columns; ++i)
                target[i] = rgb_pixel_of_rrggbb(source[i] & 0xFFFFFFu);
        }
        return;
    }
    const ShownColours colours = shown_colours(s);
    NearestColourCache nearest(colours);
    for (long long row = y0; row <= y1; ++row) {
        const std::uint32_t* source = source_row(row);
        std::uint8_t* target = s.screen.row(static_cast<int>(row)) + x0;
        for (std::size_t i = 0; i < columns; ++i)
            target[i] = nearest.lookup(source[i]);
    }
}

} // namespace plotshow::platform
