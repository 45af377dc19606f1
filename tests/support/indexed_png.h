// Reading indexed-colour PNG files back for the tests: the colour number
// of every pixel and the palette, exactly as stored.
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

} // namespace plotshow::testing
