// The surfaces: one pixel value per pixel, rows top to bottom. The classic
// modes hold a colour number per pixel in a byte; the window dialect's
// screens hold RGB pixels (red in bits 0..7, green 8..15, blue 16..23, the
// top byte telling the standard colour number it was drawn with, if any;
// see rgb_colours.h) in 32 bits. The primitives are written once over the pixel
// type.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <type_traits>
#include <vector>

namespace plotshow::platform {

template <typename Pixel>
struct BasicFramebuffer {
    using pixel_type = Pixel;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // width * height pixel values

    void resize(int w, int h, Pixel blank = Pixel{0})
    {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), blank);
    }
    void clear() { std::memset(pixels.data(), 0, pixels.size() * sizeof(Pixel)); }
    Pixel* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
    const Pixel* row(int y) const
    {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    bool contains(long long x, long long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The pixel type of a framebuffer (or a reference to one).
template <typename Screen>
using pixel_of = typename std::remove_cvref_t<Screen>::pixel_type;

// Colour numbers, one byte a pixel.
using Framebuffer = BasicFramebuffer<std::uint8_t>;
// RGB pixels, 0xNNBBGGRR: the low 24 bits of the colour value COLOR gives.
using RgbFramebuffer = BasicFramebuffer<std::uint32_t>;

// count pixels from out set to value: memset for bytes; for 32-bit pixels
// the C library's wide-character fill where wchar_t has their size (it is
// written as memset is, with the widest stores the processor has), else a
// plain loop.
template <typename Pixel>
inline void fill_pixels(Pixel* out, Pixel value, std::size_t count)
{
    if constexpr (sizeof(Pixel) == 1)
        std::memset(out, value, count);
    else if constexpr (sizeof(Pixel) == sizeof(wchar_t))
        std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(value), count);
    else
        std::fill_n(out, count, value);
}

} // namespace plotshow::platform
