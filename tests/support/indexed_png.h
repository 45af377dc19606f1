// Reading PNG files back for the tests: of an indexed-colour file the
// colour number of every pixel and the palette, exactly as stored; of any
// file every pixel as RGBA, with the kind of file it was; of a true-colour
// file the RGB of every pixel.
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

// Any PNG read as RGBA, with what the file itself held.
struct RgbaPixels {
    int width = 0;
    int height = 0;
    bool indexed = false;              // the file held colour numbers and a palette
    bool rgb8 = false;                 // the file was 8-bit RGB without alpha
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, rows top to bottom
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

// Kept out of the function that calls setjmp, so that nothing it owns has
// an indeterminate value after a libpng error jumps back.
inline void read_rgba_rows(png_structp png, png_infop info, RgbaPixels& out, std::vector<png_byte>& bytes,
                           std::vector<png_bytep>& rows)
{
    png_read_info(png, info);
    const int type = png_get_color_type(png, info);
    out.indexed = type == PNG_COLOR_TYPE_PALETTE;
    out.rgb8 = type == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    const auto width = static_cast<std::size_t>(out.width);
    const auto height = static_cast<std::size_t>(out.height);
    bytes.resize(width * height * 4);
    rows.resize(height);
    for (std::size_t y = 0; y < height; ++y)
        rows[y] = bytes.data() + y * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    out.pixels.resize(width * height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const png_byte* p = bytes.data() + i * 4;
        out.pixels[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                        static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
}

// The function that calls setjmp owns no object with a destructor; what
// it fills lives in its caller.
inline bool read_rgba_file(std::FILE* file, RgbaPixels& out, std::vector<png_byte>& bytes,
                           std::vector<png_bytep>& rows)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        read_rgba_rows(png, info, out, bytes, rows);
        ok = true;
    }
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return ok;
}

} // namespace detail

// Reads a PNG of any colour type as RGBA; false, with the reason in why,
// when the file is missing or broken.
inline bool read_rgba_png(const std::string& path, RgbaPixels& out, std::string& why)
{
    out = RgbaPixels{};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        why = "cannot open " + path;
        return false;
    }
    std::vector<png_byte> bytes;
    std::vector<png_bytep> rows;
    const bool ok = detail::read_rgba_file(file, out, bytes, rows);
    std::fclose(file);
    if (!ok)
        why = "libpng cannot read " + path;
    return ok;
}

// Reads a true-colour PNG; false, with the reason in why, when the file is
// missing, broken or not 8-bit RGB.
inline bool read_rgb_png(const std::string& path, RgbPngPixels& out, std::string& why)
{
    out = RgbPngPixels{};
    RgbaPixels any;
    if (!read_rgba_png(path, any, why))
        return false;
    if (!any.rgb8) {
        why = "not an 8-bit true-colour image";
        return false;
    }
    out.width = any.width;
    out.height = any.height;
    out.pixels.resize(any.pixels.size());
    for (std::size_t i = 0; i < any.pixels.size(); ++i)
        out.pixels[i] = any.pixels[i] & 0xFFFFFFu;
    return true;
}

} // namespace plotshow::testing
