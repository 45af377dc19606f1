/*
 * Holds the fixed table of graphics modes and answers questions about it by linear search. Each
 * row is built by make, which works out the pixel aspect from the size and joins it to a default
 * palette and a name text defined above the table. Lookups hand out pointers or references into
 * the table itself, so the caller owns nothing and frees nothing. The rows are const, yet the name
 * texts can be written through the char pointers handed out, and such a write shows up for later
 * callers too.
 */
#include "modes.h"

#include <algorithm>

namespace plotshow::platform {
namespace {

// Indexed by colour number: in cga0, colour 2 shows standard colour 12.
constexpr std::array<std::uint8_t, 16> cga0{0, 10, 12, 14};
constexpr std::array<std::uint8_t, 16> cga1{0, 11, 13, 15};
constexpr std::array<std::uint8_t, 16> cga2{0, 2, 4, 6};
constexpr std::array<std::uint8_t, 16> cga3{0, 3, 5, 7};
constexpr std::array<std::uint8_t, 16> mono{0, 15};
// The 4-colour EGA mode has no fixed palette of its own; black, light
// cyan, light magenta and white match the CGA's palette 1, so that the
// default drawing colour (3) is white as in every other mode.
constexpr std::array<std::uint8_t, 16> ega_four{0, 59, 61, 63};

// The factor 4 / 3 is the shape of the screen the mode fills, so 640 x 480 gives 10000, square
// pixels, and 320 x 200 gives 8333.
constexpr int aspect_of(int width, int height)
{
    // round(10000 * 4 * rows / (3 * columns)), in whole numbers.
    const long long numerator = 10000LL * 4 * height;
    const long long denominator = 3LL * width;
    // Adding half the denominator before dividing rounds to the nearest; both sides are doubled so
    // that the half stays whole. For 640 x 350 this is (28000000 + 1920) / 3840 = 7292, where
    // plain division would give 7291.
    return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

// Keeps name as a pointer, so it must point to text that lives as long as the table, as the arrays
// below do.
constexpr ModeInfo make(int driver, int mode, int width, int height, int colors, PaletteKind kind,
                        const std::array<std::uint8_t, 16>& palette, char* name)
{
    return ModeInfo{driver, mode, width, height, colors, aspect_of(width, height), kind, palette, name};
}

// The names getmodename hands out.
char cgac0[] = "320 x 200 CGAC0";
char cgac1[] = "320 x 200 CGAC1";
char cgac2[] = "320 x 200 CGAC2";
char cgac3[] = "320 x 200 CGAC3";
char cgahi[] = "640 x 200 CGAHI";
char mcgac0[] = "320 x 200 MCGAC0";
char mcgac1[] = "320 x 200 MCGAC1";
char mcgac2[] = "320 x 200 MCGAC2";
char mcgac3[] = "320 x 200 MCGAC3";
char mcgamed[] = "640 x 200 MCGAMED";
char mcgahi[] = "640 x 480 MCGAHI";
char egalo[] = "640 x 200 EGALO";
char egahi[] = "640 x 350 EGAHI";
char ega64lo[] = "640 x 200 EGA64LO";
char ega64hi[] = "640 x 350 EGA64HI";
char egamonohi[] = "640 x 350 EGAMONOHI";
char ibm8514lo[] = "640 x 480 IBM8514LO";
char ibm8514hi[] = "1024 x 768 IBM8514HI";
char hercmonohi[] = "720 x 348 HERCMONOHI";
char att400c0[] = "320 x 200 ATT400C0";
char att400c1[] = "320 x 200 ATT400C1";
char att400c2[] = "320 x 200 ATT400C2";
char att400c3[] = "320 x 200 ATT400C3";
char att400med[] = "640 x 200 ATT400MED";
char att400hi[] = "640 x 400 ATT400HI";
char vgalo[] = "640 x 200 VGALO";
char vgamed[] = "640 x 350 VGAMED";
char vgahi[] = "640 x 480 VGAHI";
char pc3270hi[] = "720 x 350 PC3270HI";

// Driver numbers as callers pass them. 0 has no row, since find_mode takes it as detection before
// it searches.
constexpr int cga = 1;
constexpr int mcga = 2;
constexpr int ega = 3;
constexpr int ega64 = 4;
constexpr int egamono = 5;
constexpr int ibm8514 = 6;
constexpr int hercmono = 7;
constexpr int att400 = 8;
constexpr int vga = 9;
constexpr int pc3270 = 10;

constexpr PaletteKind standard = PaletteKind::standard;
constexpr PaletteKind direct256 = PaletteKind::direct256;
constexpr std::array<std::uint8_t, 16> egas = default_ega_entries;

// The array size must follow the number of rows: one row fewer under the same 29 would leave a
// zeroed entry with a null name, which the searches and all_modes_end would still take in.
const std::array<ModeInfo, 29> modes{{
    make(cga, 0, 320, 200, 4, standard, cga0, cgac0),
    make(cga, 1, 320, 200, 4, standard, cga1, cgac1),
    make(cga, 2, 320, 200, 4, standard, cga2, cgac2),
    make(cga, 3, 320, 200, 4, standard, cga3, cgac3),
    make(cga, 4, 640, 200, 2, standard, mono, cgahi),
    make(mcga, 0, 320, 200, 4, standard, cga0, mcgac0),
    make(mcga, 1, 320, 200, 4, standard, cga1, mcgac1),
    make(mcga, 2, 320, 200, 4, standard, cga2, mcgac2),
    make(mcga, 3, 320, 200, 4, standard, cga3, mcgac3),
    make(mcga, 4, 640, 200, 2, standard, mono, mcgamed),
    make(mcga, 5, 640, 480, 2, standard, mono, mcgahi),
    make(ega, 0, 640, 200, 16, PaletteKind::ega, egas, egalo),
    make(ega, 1, 640, 350, 16, PaletteKind::ega, egas, egahi),
    make(ega64, 0, 640, 200, 16, PaletteKind::ega, egas, ega64lo),
    make(ega64, 1, 640, 350, 4, PaletteKind::ega, ega_four, ega64hi),
    make(egamono, 3, 640, 350, 2, standard, mono, egamonohi),
    make(ibm8514, 0, 640, 480, 256, direct256, egas, ibm8514lo),
    make(ibm8514, 1, 1024, 768, 256, direct256, egas, ibm8514hi),
    make(hercmono, 0, 720, 348, 2, standard, mono, hercmonohi),
    make(att400, 0, 320, 200, 4, standard, cga0, att400c0),
    make(att400, 1, 320, 200, 4, standard, cga1, att400c1),
    make(att400, 2, 320, 200, 4, standard, cga2, att400c2),
    make(att400, 3, 320, 200, 4, standard, cga3, att400c3),
    make(att400, 4, 640, 200, 2, standard, mono, att400med),
    make(att400, 5, 640, 400, 2, standard, mono, att400hi),
    make(vga, 0, 640, 200, 16, PaletteKind::vga, egas, vgalo),
    make(vga, 1, 640, 350, 16, PaletteKind::vga, egas, vgamed),
    make(vga, 2, 640, 480, 16, PaletteKind::vga, egas, vgahi),
    make(pc3270, 0, 720, 350, 2, standard, mono, pc3270hi),
}};

// Tied to the row order above: 25 rows come before the VGA ones, so VGA mode 2 is at 25 + 2 = 27.
// A row added or removed before it must move this index too.
constexpr std::size_t vga_hi_index = 27;

// getdrivername's texts: the drivers that shared one driver file answer
// with its name.
char cga_file[] = "CGA";
char egavga_file[] = "EGAVGA";
char ibm8514_file[] = "IBM8514";
char herc_file[] = "HERC";
char att_file[] = "ATT";
char pc3270_file[] = "PC3270";
char unknown_file[] = "";

} // namespace

// Sets out only when the result is found; on either failure the caller's pointer keeps its old
// value.
ModeLookup find_mode(int driver, int mode, const ModeInfo*& out)
{
    // With driver 0 the mode number is ignored, whatever it is.
    if (driver == 0) {
        out = &modes[vga_hi_index];
        return ModeLookup::found;
    }
    // Tells the two failures apart: driver 5 with mode 0 is invalid_mode, as its only row is mode
    // 3, while driver 11 matches no row and is invalid_driver.
    bool driver_known = false;
    for (const ModeInfo& m : modes) {
        if (m.driver != driver)
            continue;
        driver_known = true;
        if (m.mode == mode) {
            out = &m;
            return ModeLookup::found;
        }
    }
    return driver_known ? ModeLookup::invalid_mode : ModeLookup::invalid_driver;
}

const ModeInfo& default_mode() { return modes[vga_hi_index]; }

// The first matching row sets both ends and later ones widen them, so the result does not depend
// on row order. Driver 1 gives 0 to 4, driver 5 gives 3 to 3. An unknown driver leaves both
// arguments untouched.
bool mode_range_of(int driver, int& lowest, int& highest)
{
    bool known = false;
    for (const ModeInfo& m : modes) {
        if (m.driver != driver)
            continue;
        lowest = known ? std::min(lowest, m.mode) : m.mode;
        highest = known ? std::max(highest, m.mode) : m.mode;
        known = true;
    }
    return known;
}

// A result of 0 does not prove the driver unknown: driver 7, whose only mode is 0, gives it too.
int max_mode_of(int driver)
{
    int lowest = 0;
    int highest = 0;
    return mode_range_of(driver, lowest, highest) ? highest : 0;
}

// Drivers that share a case share one buffer, so the pointers for 3, 4, 5 and 9 are equal. The
// result is not null even for an unknown number.
char* driver_name_of(int driver)
{
    switch (driver) {
    case cga:
    case mcga: return cga_file;
    case ega:
    case ega64:
    case egamono:
    case vga: return egavga_file;
    case ibm8514: return ibm8514_file;
    case hercmono: return herc_file;
    case att400: return att_file;
    case pc3270: return pc3270_file;
    default: return unknown_file;
    }
}

// Start of a half-open range: step from here up to all_modes_end, which points past the last row
// and must not be read.
const ModeInfo* all_modes_begin() { return modes.data(); }
const ModeInfo* all_modes_end() { return modes.data() + modes.size(); }

} // namespace plotshow::platform
