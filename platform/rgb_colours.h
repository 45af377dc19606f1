// Colour values of the window dialect: COLOR(r, g, b) marks an RGB colour
// with 0x03 in the top byte; 0..15 are the standard colours. How a colour
// argument becomes the pixel value a screen holds, on screens with RGB
// pixels and on the classic indexed screens.
#pragma once

#include <cstdint>

#include "graphics_state.h"
#include "modes.h"

namespace plotshow::platform {

inline constexpr std::uint32_t rgb_mark = 0x03000000u;

// True for a value COLOR made.
constexpr bool is_rgb_value(int c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == rgb_mark; }

// 0xRRGGBB as an RGB pixel, 0x00BBGGRR.
constexpr std::uint32_t rgb_pixel_of_rrggbb(std::uint32_t rgb)
{
    return (rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16;
}

// An RGB pixel as 0xRRGGBB.
constexpr std::uint32_t rrggbb_of_rgb_pixel(std::uint32_t pixel) { return rgb_pixel_of_rrggbb(pixel); }

// Standard colour n (taken modulo 16) as an RGB pixel.
constexpr std::uint32_t rgb_pixel_of_standard(int n)
{
    return rgb_pixel_of_rrggbb(standard_rgb[static_cast<std::size_t>(n & 15)]);
}

// A colour argument on a screen with RGB pixels: a marked value is its
// RGB, any other the standard colour of its value modulo 16.
constexpr std::uint32_t rgb_pixel_of_value(int c)
{
    return is_rgb_value(c) ? static_cast<std::uint32_t>(c) & 0xFFFFFFu : rgb_pixel_of_standard(c);
}

// The colour number of the state's palette whose colour lies nearest (in
// squared RGB distance; the lowest number on a tie) to 0xRRGGBB.
int nearest_colour_number(const GraphicsState& s, std::uint32_t rgb);

// The pixel value a colour argument paints: on RGB screens as above; on
// classic screens a colour number masked to the mode, a marked value the
// nearest colour number.
int pixel_value(const GraphicsState& s, int c);

// The colour as getcolor and getfillsettings give it back: on RGB screens
// the value given (a marked value as it is, others modulo 16); on classic
// screens the colour number painted.
int given_value(const GraphicsState& s, int c);

// getpixel's answer for a pixel value: a colour number as it is, an RGB
// pixel as the COLOR value of its components.
inline unsigned pixel_reading(std::uint8_t number) { return number; }
inline unsigned pixel_reading(std::uint32_t rgb) { return rgb_mark | (rgb & 0xFFFFFFu); }

} // namespace plotshow::platform
