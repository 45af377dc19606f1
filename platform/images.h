// Screen images: a rectangle of pixels stored into a caller's buffer by
// getimage and drawn back by putimage, combined with the screen by an
// operation.
//
// The buffer, the same in every mode and on every machine:
//   bytes 0..3   'I' 'M' 'G' and the bytes per pixel (1: colour numbers;
//                4: RGB pixels, red, green, blue and 0)
//   bytes 4..7   width in pixels, unsigned 32 bits, least significant first
//   bytes 8..11  height in pixels, likewise
//   bytes 12..15 check word of width and height (image_check), likewise
//   bytes 16..   width x height pixels, rows top to bottom, of the bytes
//                per pixel each
// An image is drawn only on a screen of its own kind of pixels.
// The check word lets putimage tell a damaged header from a real one
// before it reads any pixel.
#pragma once

#include <cstdint>

#include "graphics_state.h"

namespace plotshow::platform {

inline constexpr unsigned image_header_bytes = 16;

// How putimage combines each image pixel with the screen's.
enum class ImageOp { copy = 0, exclusive_or = 1, inclusive_or = 2, and_ = 3, inverse_copy = 4 };

// The check word of an image header.
constexpr std::uint32_t image_check(std::uint32_t width, std::uint32_t height)
{
    return (width * 0x9E3779B1u) ^ (height * 0x85EBCA77u) ^ 0x5A5A5A5Au;
}

// Bytes per pixel of the images of the state's screen: 1 or 4.
unsigned image_pixel_bytes(const GraphicsState& s);

// Bytes of the image of a rectangle with these inclusive corners (any
// order) of pixel_bytes a pixel; false when that does not fit in unsigned.
bool image_bytes(long long left, long long top, long long right, long long bottom, unsigned pixel_bytes,
                 unsigned& bytes);

// Stores the rectangle with these screen corners (in order) into out:
// pixels off the screen read as 0 (black on RGB screens). out holds image_bytes of them.
void store_image(const GraphicsState& s, long long left, long long top, long long right, long long bottom,
                 unsigned char* out);

// Reads an image header; false when the buffer is not a whole image of
// the state's kind of pixels.
bool read_image_header(const GraphicsState& s, const unsigned char* image, std::uint32_t& width,
                       std::uint32_t& height);

// Draws an image (header already checked) with its top-left pixel at screen
// (x, y), cut to clip, combined by op and masked to the mode's colours.
void draw_image(GraphicsState& s, const ClipRect& clip, long long x, long long y, const unsigned char* image,
                ImageOp op);

} // namespace plotshow::platform
