#include "palette.h"

namespace plotshow::platform {
namespace {

// The 24 hues run blue, magenta, red, yellow, green, cyan and back towards
// blue, in four steps between neighbours; steps holds the five component
// values from the weakest to the strongest of one brightness and
// saturation.
constexpr Rgb6 hue(int h, const std::array<std::uint8_t, 5>& steps)
{
    const int step = h % 4;
    const std::uint8_t low = steps[0];
    const std::uint8_t high = steps[4];
    const std::uint8_t rising = steps[static_cast<std::size_t>(step)];
    const std::uint8_t falling = steps[static_cast<std::size_t>(4 - step)];
    switch (h / 4) {
    case 0: return {rising, low, high};
    case 1: return {high, low, falling};
    case 2: return {high, rising, low};
    case 3: return {falling, high, low};
    case 4: return {low, high, rising};
    default: return {low, falling, high};
    }
}

constexpr std::array<Rgb6, 256> make_default_256()
{
    std::array<Rgb6, 256> colours{};
    // 0..15: the standard 16.
    for (std::size_t i = 0; i < 16; ++i)
        colours[i] = ega_colour(default_ega_entries[i]);
    // 16..31: greys from black to white.
    constexpr std::array<std::uint8_t, 16> greys{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (std::size_t i = 0; i < 16; ++i)
        colours[16 + i] = Rgb6{greys[i], greys[i], greys[i]};
    // 32..247: three brightnesses (high, medium, low), each in three
    // saturations (strong, moderate, pale), each 24 hues.
    constexpr std::array<std::array<std::uint8_t, 5>, 9> ramps{{
        {0, 16, 31, 47, 63},
        {31, 39, 47, 55, 63},
        {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},
        {14, 17, 21, 24, 28},
        {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},
        {8, 10, 12, 14, 16},
        {11, 12, 13, 15, 16},
    }};
    std::size_t n = 32;
    for (const auto& ramp : ramps)
        for (int h = 0; h < 24; ++h)
            colours[n++] = hue(h, ramp);
    // 248..255 stay black.
    return colours;
}

constexpr std::array<Rgb6, 256> default_256 = make_default_256();

} // namespace

const std::array<Rgb6, 256>& default_256_colours() { return default_256; }

int largest_entry_value(const ModeInfo& mode) { return mode.palette_kind == PaletteKind::standard ? 15 : 63; }

int palette_entries(const ModeInfo& mode) { return mode.colors < 16 ? mode.colors : 16; }

void reset_palette(Palette& p, const ModeInfo& mode)
{
    p.entries = mode.palette;
    p.background = 0;
    p.defaults.size = static_cast<unsigned char>(palette_entries(mode));
    for (std::size_t i = 0; i < 16; ++i)
        p.defaults.colors[i] = static_cast<signed char>(mode.palette[i]);
    p.registers = default_256;
    // On VGA the palette entries index registers 0..63, which start as
    // the 64 EGA colours so that the default entries show the standard 16.
    if (mode.palette_kind == PaletteKind::vga)
        for (unsigned v = 0; v < 64; ++v)
            p.registers[v] = ega_colour(v);
}

std::uint32_t shown_rgb(const Palette& p, const ModeInfo& mode, int c)
{
    const auto index = static_cast<std::size_t>(c) & 0xFFU;
    switch (mode.palette_kind) {
    case PaletteKind::standard: return standard_rgb[p.entries[index & 15U] & 15U];
    case PaletteKind::ega: return rgb_of(ega_colour(p.entries[index & 15U] & 63U));
    case PaletteKind::vga: return rgb_of(p.registers[p.entries[index & 15U] & 63U]);
    case PaletteKind::direct256: return rgb_of(p.registers[index]);
    }
    return 0;
}

} // namespace plotshow::platform
