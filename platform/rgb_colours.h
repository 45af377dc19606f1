// Colour values of the window dialect: COLOR(r, g, b) marks an RGB colour
// with 0x03 in the top byte; 0..15 are the standard colours. How a colour
// argument becomes the pixel value a screen holds, on screens with RGB
// pixels and on the classic indexed screens.
//
// An RGB pixel keeps its colour in its low 24 bits, which is all that
// devices and image files show. A pixel painted with a standard colour
// number also keeps that number in its top byte (0x10 | n), so getpixel
// gives the number back, as a program comparing getpixel with RED expects;
// a pixel painted with COLOR keeps a top byte of 0 and reads back as its
// COLOR value, even where it equals a standard colour.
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

inline constexpr std::uint32_t number_flag = 0x10000000u;

// The RGB pixel that standard colour n (modulo 16) paints: its RGB and,
// in the top byte, the number.
constexpr std::uint32_t numbered_pixel(int n)
{
    return number_flag | static_cast<std::uint32_t>(n & 15) << 24 | rgb_pixel_of_standard(n);
}

constexpr bool is_numbered_pixel(std::uint32_t pixel) { return (pixel & number_flag) != 0; }
constexpr int number_of_pixel(std::uint32_t pixel) { return static_cast<int>(pixel >> 24 & 15u); }

// A colour argument on a screen with RGB pixels: a marked value is its
// RGB, any other the standard colour of its value modulo 16.
constexpr std::uint32_t rgb_pixel_of_value(int c)
{
    return is_rgb_value(c) ? static_cast<std::uint32_t>(c) & 0xFFFFFFu : numbered_pixel(c);
}

// The bitwise operations of exclusive-or outlines and putimage on RGB
// pixels: two numbered pixels combine their numbers, as on the classic
// screens (and stay numbered); otherwise the colours combine bit by bit
// into a plain RGB pixel. op takes and gives unsigned values.
template <typename Op>
constexpr std::uint32_t combine_rgb_pixels(std::uint32_t a, std::uint32_t b, Op op)
{
    if (is_numbered_pixel(a) && is_numbered_pixel(b))
        return numbered_pixel(static_cast<int>(op(static_cast<std::uint32_t>(number_of_pixel(a)),
                                                  static_cast<std::uint32_t>(number_of_pixel(b)))));
    return op(a & 0xFFFFFFu, b & 0xFFFFFFu) & 0xFFFFFFu;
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

// A pixel exclusive-ored with a colour: colour numbers bit by bit, RGB
// pixels as above.
template <typename Pixel>
constexpr Pixel exclusive_or_pixel(Pixel pixel, Pixel colour)
{
    if constexpr (sizeof(Pixel) == 1)
        return static_cast<Pixel>(pixel ^ colour);
    else
        return combine_rgb_pixels(pixel, colour, [](std::uint32_t a, std::uint32_t b) { return a ^ b; });
}

// getpixel's answer for a pixel value: a colour number as it is, an RGB
// pixel painted with a number as that number, any other RGB pixel as the
// COLOR value of its components.
inline unsigned pixel_reading(std::uint8_t number) { return number; }
inline unsigned pixel_reading(std::uint32_t rgb)
{
    return is_numbered_pixel(rgb) ? static_cast<unsigned>(number_of_pixel(rgb)) : rgb_mark | (rgb & 0xFFFFFFu);
}

} // namespace plotshow::platform
