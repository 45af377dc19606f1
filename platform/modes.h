// The drivers and modes the interface offers, with their sizes, colour
// counts, default palettes and pixel aspects.
#pragma once

#include <array>
#include <cstdint>

namespace plotshow::platform {

// What a mode's palette entries hold and how they are shown.
enum class PaletteKind {
    standard,  // 2- and 4-colour adapters: each entry holds a standard colour 0..15
    ega,       // each entry holds an EGA colour 0..63, shown by its rgbRGB bits
    vga,       // each entry holds 0..63, an index into the 256 RGB registers
    direct256, // 256 colours, each shown by its own RGB register
};

struct ModeInfo {
    int driver;
    int mode;
    int width;
    int height;
    int colors;   // 2, 4, 16 or 256
    int aspect_x; // getaspectratio's xasp; yasp is always 10000
    PaletteKind palette_kind;
    // Default palette entries (what each colour number shows after
    // initgraph), read as palette_kind says; unused entries are 0.
    std::array<std::uint8_t, 16> palette;
    char* name; // getmodename's text; writable because the interface hands out char *
};

// The sixteen standard colours as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> standard_rgb{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The EGA colour (0..63) that shows each standard colour by default.
inline constexpr std::array<std::uint8_t, 16> default_ega_entries{0,  1,  2,  3,  4,  5,  20, 7,
                                                                  56, 57, 58, 59, 60, 61, 62, 63};

enum class ModeLookup { found, invalid_driver, invalid_mode };

// Finds the mode for a driver and mode number; DETECT gives VGA 2.
ModeLookup find_mode(int driver, int mode, const ModeInfo*& out);

// The mode queries answer for before initgraph: VGA 640 x 480, 16 colours.
const ModeInfo& default_mode();

// Lowest and highest mode number of a driver; false for unknown drivers.
bool mode_range_of(int driver, int& lowest, int& highest);

// Largest mode number of a driver (0 for unknown drivers).
int max_mode_of(int driver);

// getdrivername's text for a driver (the name of its driver file, without
// the extension); writable because the interface hands out char *.
char* driver_name_of(int driver);

// Every mode of the table, in driver and mode order.
const ModeInfo* all_modes_begin();
const ModeInfo* all_modes_end();

} // namespace plotshow::platform
