#include "modes.h"

#include <span>

namespace plotshow::platform {
namespace {

constexpr std::array<std::uint8_t, 16> standard16{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::array<std::uint8_t, 16> cga0{0, 10, 12, 14};
constexpr std::array<std::uint8_t, 16> cga1{0, 11, 13, 15};
constexpr std::array<std::uint8_t, 16> cga2{0, 2, 4, 6};
constexpr std::array<std::uint8_t, 16> cga3{0, 3, 5, 7};
constexpr std::array<std::uint8_t, 16> mono{0, 15};

constexpr int cga_driver = 1;
constexpr int ega_driver = 3;
constexpr int vga_driver = 9;

constexpr std::array<ModeInfo, 10> modes{{
    {cga_driver, 0, 320, 200, 4, 8333, cga0, "CGA 320 x 200 palette 0"},
    {cga_driver, 1, 320, 200, 4, 8333, cga1, "CGA 320 x 200 palette 1"},
    {cga_driver, 2, 320, 200, 4, 8333, cga2, "CGA 320 x 200 palette 2"},
    {cga_driver, 3, 320, 200, 4, 8333, cga3, "CGA 320 x 200 palette 3"},
    {cga_driver, 4, 640, 200, 2, 4167, mono, "CGA 640 x 200"},
    {ega_driver, 0, 640, 200, 16, 4167, standard16, "EGA 640 x 200"},
    {ega_driver, 1, 640, 350, 16, 7292, standard16, "EGA 640 x 350"},
    {vga_driver, 0, 640, 200, 16, 4167, standard16, "VGA 640 x 200"},
    {vga_driver, 1, 640, 350, 16, 7292, standard16, "VGA 640 x 350"},
    {vga_driver, 2, 640, 480, 16, 10000, standard16, "VGA 640 x 480"},
}};

} // namespace

ModeLookup find_mode(int driver, int mode, const ModeInfo*& out)
{
    if (driver == 0) {
        out = &modes.back();
        return ModeLookup::found;
    }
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

const ModeInfo& default_mode() { return modes.back(); }

int max_mode_of(int driver)
{
    int best = 0;
    for (const ModeInfo& m : modes)
        if (m.driver == driver && m.mode > best)
            best = m.mode;
    return best;
}

} // namespace plotshow::platform
