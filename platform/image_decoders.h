// The decoders of readimagefile's formats kept in files of their own, BMP
// (the platform's own) and GIF (through giflib), and what every decoder
// shares. Each takes a whole file in memory and gives 0xRRGGBB pixels, or
// refuses the file before it costs more than its picture can need.
#pragma once

#include <cstdint>
#include <span>

#include "image_files.h"

namespace plotshow::platform::detail {

// Whether an image of this size, read from its header, may be decoded.
inline ImageFileError admit_image_size(long long width, long long height, long long pixel_limit)
{
    if (width <= 0 || height <= 0)
        return ImageFileError::damaged;
    if (width > image_file_side_limit || height > image_file_side_limit || width * height > pixel_limit)
        return ImageFileError::too_large;
    return ImageFileError::none;
}

// Rows stored bottom first or (a negative height) top first; 1, 4 and 8
// bits through a palette, 16 and 32 bits through masks, 24 bits direct.
// Compressed kinds are refused.
ImageFileError decode_bmp(std::span<const std::uint8_t> bytes, long long pixel_limit, RgbImage& out);

// The first frame, laid on the logical screen (black where the frame does
// not reach and where it is transparent). Only in a build with giflib.
ImageFileError decode_gif(std::span<const std::uint8_t> bytes, long long pixel_limit, RgbImage& out);

} // namespace plotshow::platform::detail
