// The drivers and modes the interface offers, with their sizes, colour
// counts, palettes and pixel aspects.
#pragma once

#include <array>
#include <cstdint>

namespace plotshow::platform {

struct ModeInfo {
    int driver;
    int mode;
    int width;
    int height;
    int colors;  // 2, 4 or 16
    int aspect_x; // getaspectratio's xasp; yasp is always 10000
    // Standard colour (0..15) that each colour number shows after initgraph.
    std::array<std::uint8_t, 16> palette;
    const char* name;
};

// The sixteen standard colours as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> standard_rgb{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

enum class ModeLookup { found, invalid_driver, invalid_mode };

// Finds the mode for a driver and mode number; DETECT gives VGA 2.
ModeLookup find_mode(int driver, int mode, const ModeInfo*& out);

// The mode queries answer for before initgraph: VGA 640 x 480, 16 colours.
const ModeInfo& default_mode();

// Largest mode number of a driver (0 for unknown drivers).
int max_mode_of(int driver);

} // namespace plotshow::platform
