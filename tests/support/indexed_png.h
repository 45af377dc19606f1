// Reading PNG files back for the tests: of an indexed-colour file the
// colour number of every pixel and the palette, exactly as stored; of a
// true-colour file the RGB of every pixel.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plotshow::testing {

struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;    // colour numbers, rows top to bottom
    std::vector<std::uint32_t> palette;  // 0xRRGGBB per colour number
};

struct RgbPngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, rows top to bottom
};

namespace detail {

// Kept out of the function that calls setjmp, so that nothing it owns has
// an indeterminate value after a libpng error jumps back.
inline bool read_png_rows(png_structp png, png_infop info, PngPixels& out, std::vector<png_bytep>& rows,
                          std::string& why)
{
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        why = "not an indexed-colour image";
        return false;
    }
    png_set_packing(png); // one byte per pixel whatever the bit depth
    png_read_update_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i)
        out.palette.push_back(static_cast<std::uint32_t>(colours[i].red) << 16 |
                              static_cast<std::uint32_t>(colours[i].green) << 8 | colours[i].blue);
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    rows.resize(static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        rows[static_cast<std::size_t>(y)] = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace detail

namespace detail {

// The function that calls setjmp owns no object with a destructor; what
// it fills lives in its caller.
inline bool read_png_file(std::FILE* file, const std::string& path, PngPixels& out, std::vector<png_bytep>& rows,
                          std::string& why)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        why = "libpng cannot start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        ok = read_png_rows(png, info, out, rows, why);
    } else {
        why = "libpng cannot read " + path;
    }
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return ok;
}

} // namespace detail

// Reads an indexed PNG; false, with the reason in why, when the file is
// missing, broken or not indexed.
inline bool read_indexed_png(const std::string& path, PngPixels& out, std::string& why)
{
    out = PngPixels{};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        why = "cannot open " + path;
        return false;
    }
    std::vector<png_bytep> rows;
    const bool ok = detail::read_png_file(file, path, out, rows, why);
    std::fclose(file);
    return ok;
}

namespace detail {

inline bool read_rgb_png_rows(png_structp png, png_infop info, RgbPngPixels& out, std::vector<png_byte>& bytes,
                              std::vector<png_bytep>& rows, std::string& why)
{
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
        why = "not an 8-bit true-colour image";
        return false;
    }
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    const auto width = static_cast<std::size_t>(out.width);
    bytes.resize(3 * width * static_cast<std::size_t>(out.height));
    rows.resize(static_cast<std::size_t>(out.height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = bytes.data() + 3 * width * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    out.pixels.resize(width * rows.size());
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = static_cast<std::uint32_t>(bytes[3 * i]) << 16 |
                        static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
    return true;
}

inline bool read_rgb_png_file(std::FILE* file, const std::string& path, RgbPngPixels& out,
                              std::vector<png_byte>& bytes, std::vector<png_bytep>& rows, std::string& why)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        why = "libpng cannot start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        ok = read_rgb_png_rows(png, info, out, bytes, rows, why);
    } else {
        why = "libpng cannot read " + path;
    }
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return ok;
}

} // namespace detail

// Reads a true-colour PNG; false, with the reason in why, when the file is
// missing, broken or not 8-bit RGB.
inline bool read_rgb_png(const std::string& path, RgbPngPixels& out, std::string& why)
{
    out = RgbPngPixels{};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        why = "cannot open " + path;
        return false;
    }
    std::vector<png_byte> bytes;
    std::vector<png_bytep> rows;
    const bool ok = detail::read_rgb_png_file(file, path, out, bytes, rows, why);
    std::fclose(file);
    return ok;
}

} // namespace plotshow::testing
