#include "png_writer.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "file_replacement.h"

namespace plotshow::platform {
namespace {

// What libpng's callbacks share. libpng reports errors by longjmp, so the
// code between setjmp and the end of the write holds only plain C data.
struct WriteContext {
    std::FILE* out = nullptr;
    std::array<char, 200> message{};
};

void keep_message(WriteContext& context, const char* text)
{
    std::snprintf(context.message.data(), context.message.size(), "%s", text != nullptr ? text : "PNG error");
}

[[noreturn]] void on_png_error(png_structp png, png_const_charp message)
{
    keep_message(*static_cast<WriteContext*>(png_get_error_ptr(png)), message);
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Writes through stdio so that a short write reports the system's reason.
void on_png_write(png_structp png, png_bytep data, png_size_t length)
{
    auto* context = static_cast<WriteContext*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, context->out) != length)
        png_error(png, std::strerror(errno));
}

void on_png_flush(png_structp png)
{
    auto* context = static_cast<WriteContext*>(png_get_io_ptr(png));
    if (std::fflush(context->out) != 0)
        png_error(png, std::strerror(errno));
}

// The libpng part of a write. Every local here is trivially destructible,
// so the longjmp of an error skips no destructor.
bool write_with_libpng(WriteContext& context, const IndexedImage& image, const png_color* palette, int entries,
                       int bit_depth)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, on_png_error, on_png_warning);
    if (png == nullptr) {
        keep_message(context, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        keep_message(context, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &context, on_png_write, on_png_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), bit_depth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, entries);
    // Filters rarely help indexed images and cost time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // The rows hold one colour number per byte; libpng packs them.
    if (bit_depth < 8)
        png_set_packing(png);
    const std::size_t stride = static_cast<std::size_t>(image.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y)
        png_write_row(png, image.pixels.data() + y * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The libpng part of a true-colour write: each row is turned into red,
// green, blue bytes in row (3 * width bytes, the caller's) and written.
bool write_rgb_with_libpng(WriteContext& context, const RgbImage& image, png_byte* row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, on_png_error, on_png_warning);
    if (png == nullptr) {
        keep_message(context, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        keep_message(context, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &context, on_png_write, on_png_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto width = static_cast<std::size_t>(image.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        const std::uint32_t* source = image.pixels.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            row[3 * x] = static_cast<png_byte>(source[x]);
            row[3 * x + 1] = static_cast<png_byte>(source[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(source[x] >> 16);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool flush_stream(std::FILE* out, std::string& why)
{
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

bool write_rgb_png(std::FILE* out, const RgbImage& image, std::string& why)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        why = "the image has no pixels";
        return false;
    }
    std::vector<png_byte> row(3 * static_cast<std::size_t>(image.width));
    WriteContext context;
    context.out = out;
    if (!write_rgb_with_libpng(context, image, row.data())) {
        why = context.message.data();
        return false;
    }
    return flush_stream(out, why);
}

int png_bit_depth_for(std::size_t colors)
{
    if (colors <= 2)
        return 1;
    if (colors <= 4)
        return 2;
    if (colors <= 16)
        return 4;
    return 8;
}

bool write_indexed_png(std::FILE* out, const IndexedImage& image, std::string& why)
{
    const std::size_t entries = image.palette.size();
    if (image.width <= 0 || image.height <= 0 || entries == 0 || entries > 256 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        why = "the image has no pixels or no palette";
        return false;
    }
    std::array<png_color, 256> palette{};
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint32_t rgb = image.palette[i];
        palette[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                               static_cast<png_byte>(rgb)};
    }
    WriteContext context;
    context.out = out;
    if (!write_with_libpng(context, image, palette.data(), static_cast<int>(entries), png_bit_depth_for(entries))) {
        why = context.message.data();
        return false;
    }
    return flush_stream(out, why);
}

bool save_indexed_png(const std::string& path, const IndexedImage& image, std::string& why)
{
    return replace_file(
        path, [&](std::FILE* out, std::string& reason) { return write_indexed_png(out, image, reason); }, why);
}

bool save_rgb_png(const std::string& path, const RgbImage& image, std::string& why)
{
    return replace_file(
        path, [&](std::FILE* out, std::string& reason) { return write_rgb_png(out, image, reason); }, why);
}

} // namespace plotshow::platform
