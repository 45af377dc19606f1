// Reading any PNG file back as RGBA for the golden comparison of true-colour
// snapshots: every pixel as 0xAARRGGBB, whatever the file's colour type and
// bit depth, and whether the file itself was indexed.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plotshow::testing {

struct RgbaPixels {
    int width = 0;
    int height = 0;
    bool indexed = false;              // the file held colour numbers and a palette
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, rows top to bottom
};

namespace detail {

// Kept out of the function that calls setjmp, so that nothing it owns has
// an indeterminate value after a libpng error jumps back.
inline void read_rgba_rows(png_structp png, png_infop info, RgbaPixels& out, std::vector<png_byte>& bytes,
                           std::vector<png_bytep>& rows)
{
    png_read_info(png, info);
    const int type = png_get_color_type(png, info);
    out.indexed = type == PNG_COLOR_TYPE_PALETTE;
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

} // namespace plotshow::testing
