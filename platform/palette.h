// The palette as the display hardware held it: up to 16 palette entries
// (standard colours on the 2- and 4-colour adapters, EGA colours 0..63 on
// EGA and VGA), and on VGA and the 256-colour modes 256 RGB registers of
// 6 bits per component.
#pragma once

#include <array>
#include <cstdint>

#include <graphics.h>

#include "modes.h"

namespace plotshow::platform {

// One RGB register: 6 bits (0..63) per component.
struct Rgb6 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb6&) const = default;
};

struct Palette {
    std::array<std::uint8_t, 16> entries{}; // what each colour number shows, read as the mode's PaletteKind says
    std::array<Rgb6, 256> registers{};      // VGA and 256-colour modes only
    int background = 0;                     // the standard colour setbkcolor was given
    struct palettetype defaults{};          // the mode's default entries, as getdefaultpalette hands them out
};

// A 6-bit component as 8 bits: 63 is 255, and 42 and 21 give AA and 55.
constexpr std::uint32_t expand_6_bits(std::uint8_t v)
{
    return static_cast<std::uint32_t>((v << 2) | (v >> 4)) & 0xFFU;
}

// EGA colour v (bits rgbRGB) as 6-bit components: the capital bit adds 42,
// the small bit 21.
constexpr Rgb6 ega_colour(unsigned v)
{
    auto component = [v](unsigned capital, unsigned small) {
        return static_cast<std::uint8_t>(((v >> capital) & 1U) * 42U + ((v >> small) & 1U) * 21U);
    };
    return Rgb6{component(2, 5), component(1, 4), component(0, 3)};
}

constexpr std::uint32_t rgb_of(Rgb6 c)
{
    return expand_6_bits(c.red) << 16 | expand_6_bits(c.green) << 8 | expand_6_bits(c.blue);
}

// The 256 colours of the 256-colour modes as the VGA hardware starts them.
const std::array<Rgb6, 256>& default_256_colours();

// The largest value a palette entry of the mode takes (15 or 63).
int largest_entry_value(const ModeInfo& mode);

// Number of palette entries setpalette reaches in the mode (at most 16).
int palette_entries(const ModeInfo& mode);

// The palette a fresh initgraph or setgraphmode gives the mode.
void reset_palette(Palette& p, const ModeInfo& mode);

// RGB (0xRRGGBB) that colour number c (already masked) shows.
std::uint32_t shown_rgb(const Palette& p, const ModeInfo& mode, int c);

} // namespace plotshow::platform
