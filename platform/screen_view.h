// What the devices show: the visual page, and the RGB colour that each
// colour number of the mode shows through the palette in force; or, on
// the window dialect's screens, the visual page of RGB pixels itself.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "framebuffer.h"
#include "graphics_state.h"

namespace plotshow::platform {

// RGB (0xRRGGBB) of each colour number, for the mode's colours only.
struct ShownColours {
    std::array<std::uint32_t, 256> rgb{};
    int count = 0;

    std::span<const std::uint32_t> entries() const { return {rgb.data(), static_cast<std::size_t>(count)}; }
    bool operator==(const ShownColours&) const = default;
};

// The page that the window and the snapshots show.
const Framebuffer& shown_screen(const GraphicsState& s);

// The colours the shown page's numbers appear in.
ShownColours shown_colours(const GraphicsState& s);

// True when the screen holds RGB pixels: the devices show
// shown_rgb_screen, and shown_screen is empty.
bool shows_rgb(const GraphicsState& s);

// The visual page of a screen with RGB pixels (0xNNBBGGRR each; the top byte is not shown).
const RgbFramebuffer& shown_rgb_screen(const GraphicsState& s);

// The shown width and height, whichever kind of pixels the screen holds.
int shown_width(const GraphicsState& s);
int shown_height(const GraphicsState& s);

} // namespace plotshow::platform
