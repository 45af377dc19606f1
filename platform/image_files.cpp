#include "image_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "file_replacement.h"

#if PLOTSHOW_HAVE_IMAGE_FILES

// ---- The decoders and encoders -------------------------------------------
// PNG is read with libpng and JPEG with libjpeg, which refuse corrupt
// tables that stb_image 2.27 trusts; BMP and GIF with stb_image, and both written formats with
// stb_image_write. The stb headers are compiled here, with internal
// linkage, so they neither clash with a copy that the program links itself
// nor escape the limits set below.
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>

namespace {

// No block that stb_image asks for, and none of libjpeg's large buffers,
// may exceed this: the largest image let through at 8 bytes a pixel, with
// a megabyte to spare. A file that would need more is refused.
constexpr std::size_t decoder_block_limit =
    static_cast<std::size_t>(plotshow::platform::image_file_pixel_limit) * 8 + (std::size_t{1} << 20);

void* bounded_malloc(std::size_t size) { return size > decoder_block_limit ? nullptr : std::malloc(size); }
void* bounded_realloc(void* block, std::size_t size)
{
    return size > decoder_block_limit ? nullptr : std::realloc(block, size);
}

} // namespace

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_MALLOC(size) bounded_malloc(size)
#define STBI_REALLOC(block, size) bounded_realloc(block, size)
#define STBI_FREE(block) std::free(block)
// The library's own checks of its internal invariants must not abort the
// program.
#define STBI_ASSERT(condition) ((void)sizeof(condition))
#include <stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STBIW_ASSERT(condition) ((void)sizeof(condition))
#include <stb_image_write.h>

#endif

namespace plotshow::platform {
namespace {

#if PLOTSHOW_HAVE_IMAGE_FILES
std::uint32_t little_endian(std::span<const std::uint8_t> bytes, std::size_t at, int count)
{
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = v << 8 | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

// False for a file that its header shows to be cut short, where the
// decoder would not notice: past the end it reads zeros and calls the
// image whole. A BMP's pixels are never compressed (the decoder refuses
// the run-length kinds), so its rows' size is known from the header; a GIF
// must end in its trailer byte, as every encoder writes it.
bool complete_file(std::span<const std::uint8_t> bytes, int width, int height)
{
    if (bytes.size() >= 6 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F')
        return bytes.back() == 0x3B;
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return true;
    if (bytes.size() < 18)
        return false;
    const std::uint32_t header = little_endian(bytes, 14, 4);
    const std::size_t bits_at = header == 12 ? 24 : 28;
    if (bytes.size() < 14 + static_cast<unsigned long long>(header) || bytes.size() < bits_at + 2)
        return false;
    const std::uint32_t offset = little_endian(bytes, 10, 4);
    const std::uint32_t bits = little_endian(bytes, bits_at, 2);
    const unsigned long long row = (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
    return offset + row * static_cast<unsigned long long>(height) <= bytes.size();
}

// Whether an image of this size, read from its header, may be decoded.
ImageFileError admit(long long width, long long height, long long pixel_limit)
{
    if (width <= 0 || height <= 0)
        return ImageFileError::damaged;
    if (width > image_file_side_limit || height > image_file_side_limit || width * height > pixel_limit)
        return ImageFileError::too_large;
    return ImageFileError::none;
}

// Stores 8-bit RGBA pixels, laid over black: each component times alpha /
// 255, rounded.
void store_rgba(const std::uint8_t* rgba, int width, int height, RgbImage& out)
{
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i, rgba += 4) {
        const unsigned alpha = rgba[3];
        const auto over_black = [alpha](unsigned v) { return (v * alpha + 127u) / 255u; };
        out.pixels[i] = over_black(rgba[0]) << 16 | over_black(rgba[1]) << 8 | over_black(rgba[2]);
    }
    out.width = width;
    out.height = height;
}

// ---- PNG, through libpng's simplified interface ----------------------------

ImageFileError decode_png(std::span<const std::uint8_t> bytes, long long pixel_limit, RgbImage& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Frees what libpng holds however this function is left.
    const std::unique_ptr<png_image, void (*)(png_image*)> release(&image, png_image_free);
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return ImageFileError::damaged;
    const ImageFileError admitted = admit(image.width, image.height, pixel_limit);
    if (admitted != ImageFileError::none)
        return admitted;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0)
        return ImageFileError::damaged;
    store_rgba(rgba.data(), static_cast<int>(image.width), static_cast<int>(image.height), out);
    return ImageFileError::none;
}

// ---- JPEG, through libjpeg ------------------------------------------------

// A progressive file may repeat scans without end; real ones have a few
// dozen at most.
constexpr int jpeg_scan_limit = 1000;

struct JpegGuard {
    jpeg_error_mgr errors; // first, so the library's pointer to it is ours
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
};

[[noreturn]] void jpeg_give_up(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegGuard*>(info->err)->jump, 1); }

// Warnings report corrupt data that the library would patch over (a cut
// file is filled with grey): the file is taken for damaged instead. Other
// messages are only traces.
void jpeg_message(j_common_ptr info, int level)
{
    if (level < 0)
        jpeg_give_up(info);
}

void jpeg_no_output(j_common_ptr) {}

void jpeg_count_scans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > jpeg_scan_limit)
        jpeg_give_up(info);
}

// Reads the size into out when out's storage and row do not fit it yet;
// otherwise decodes into them. The library leaves this function by a long
// jump on any error, so it owns no object with a destructor.
ImageFileError decode_jpeg_rows(std::span<const std::uint8_t> bytes, long long pixel_limit, RgbImage& out,
                                std::vector<std::uint8_t>& row)
{
    jpeg_decompress_struct info{};
    JpegGuard guard{};
    info.err = jpeg_std_error(&guard.errors);
    guard.errors.error_exit = jpeg_give_up;
    guard.errors.emit_message = jpeg_message;
    guard.errors.output_message = jpeg_no_output;
    guard.progress.progress_monitor = jpeg_count_scans;
    if (setjmp(guard.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return ImageFileError::damaged;
    }
    jpeg_create_decompress(&info);
    info.progress = &guard.progress;
    info.mem->max_memory_to_use = static_cast<long>(decoder_block_limit);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return ImageFileError::damaged;
    }
    const ImageFileError admitted = admit(info.image_width, info.image_height, pixel_limit);
    if (admitted != ImageFileError::none) {
        jpeg_destroy_decompress(&info);
        return admitted;
    }
    const std::size_t width = info.image_width;
    const std::size_t height = info.image_height;
    if (out.pixels.size() != width * height || row.size() != width * 3) {
        out.width = static_cast<int>(width);
        out.height = static_cast<int>(height);
        jpeg_destroy_decompress(&info);
        return ImageFileError::none;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width != width || info.output_height != height) {
        jpeg_destroy_decompress(&info);
        return ImageFileError::damaged;
    }
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) {
            jpeg_destroy_decompress(&info);
            return ImageFileError::damaged;
        }
        std::uint32_t* to = out.pixels.data() + y * width;
        for (std::size_t x = 0; x < width; ++x)
            to[x] = std::uint32_t{row[x * 3]} << 16 | std::uint32_t{row[x * 3 + 1]} << 8 | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return ImageFileError::none;
}

ImageFileError decode_jpeg(std::span<const std::uint8_t> bytes, long long pixel_limit, RgbImage& out)
{
    // The first pass reads the header alone and gives the size; the second
    // decodes into storage of that size.
    std::vector<std::uint8_t> row;
    const ImageFileError error = decode_jpeg_rows(bytes, pixel_limit, out, row);
    if (error != ImageFileError::none)
        return error;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    row.resize(static_cast<std::size_t>(out.width) * 3);
    return decode_jpeg_rows(bytes, pixel_limit, out, row);
}

// ---- BMP and GIF, through stb_image ----------------------------------------

ImageFileError decode_bmp_or_gif(std::span<const std::uint8_t> bytes, long long pixel_limit, RgbImage& out)
{
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header alone first: a size beyond the limits is refused before
    // anything is decoded or allocated for it.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0)
        return ImageFileError::damaged;
    const ImageFileError admitted = admit(width, height, pixel_limit);
    if (admitted != ImageFileError::none)
        return admitted;
    if (!complete_file(bytes, width, height))
        return ImageFileError::damaged;
    int decoded_width = 0;
    int decoded_height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(bytes.data(), length, &decoded_width, &decoded_height, &channels, 4), stbi_image_free);
    if (rgba == nullptr) {
        const char* reason = stbi_failure_reason();
        return reason != nullptr && std::strcmp(reason, "outofmem") == 0 ? ImageFileError::no_memory
                                                                          : ImageFileError::damaged;
    }
    // The whole decode must agree with the header it was admitted by.
    if (decoded_width != width || decoded_height != height)
        return ImageFileError::damaged;
    store_rgba(rgba.get(), width, height, out);
    return ImageFileError::none;
}
#endif

} // namespace

bool image_files_supported() { return PLOTSHOW_HAVE_IMAGE_FILES != 0; }

// ---- Reading ---------------------------------------------------------------

ImageFileError decode_image(std::span<const std::uint8_t> bytes, RgbImage& out, long long pixel_limit)
{
    out = RgbImage{};
#if PLOTSHOW_HAVE_IMAGE_FILES
    if (bytes.size() > static_cast<std::size_t>(image_file_byte_limit))
        return ImageFileError::too_large;
    const long long limit = std::min(pixel_limit, image_file_pixel_limit);
    ImageFileError error = ImageFileError::damaged;
    try {
        if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0)
            error = decode_png(bytes, limit, out);
        else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8)
            error = decode_jpeg(bytes, limit, out);
        else
            error = decode_bmp_or_gif(bytes, limit, out);
    } catch (const std::bad_alloc&) {
        error = ImageFileError::no_memory;
    }
    if (error != ImageFileError::none)
        out = RgbImage{};
    return error;
#else
    (void)bytes;
    (void)pixel_limit;
    return ImageFileError::no_library;
#endif
}

ImageFileError read_image_file(const char* path, RgbImage& out)
{
    out = RgbImage{};
    if (!image_files_supported())
        return ImageFileError::no_library;
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return ImageFileError::not_found;
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* d) { close(*d); });
    struct stat info {};
    // Regular files only: a FIFO or a device could feed bytes without end
    // or keep the call waiting.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return ImageFileError::not_found;
    if (info.st_size > image_file_byte_limit)
        return ImageFileError::too_large;
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        return ImageFileError::no_memory;
    }
    // Reads what the file holds now, which may be less than its size said.
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ImageFileError::not_found;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return decode_image(std::span<const std::uint8_t>(bytes.data(), got), out);
}

// ---- Writing ---------------------------------------------------------------

ImageFileFormat format_for_name(const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length < 4)
        return ImageFileFormat::bmp;
    const char* end = name + length - 4;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const bool png = end[0] == '.' && lower(end[1]) == 'p' && lower(end[2]) == 'n' && lower(end[3]) == 'g';
    return png ? ImageFileFormat::png : ImageFileFormat::bmp;
}

bool encode_image(ImageFileFormat format, int width, int height, std::span<const std::uint32_t> rgb,
                  std::vector<std::uint8_t>& out)
{
    out.clear();
#if PLOTSHOW_HAVE_IMAGE_FILES
    if (width <= 0 || height <= 0 || rgb.size() / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
        return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> components(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        components[i * 3] = static_cast<unsigned char>(rgb[i] >> 16);
        components[i * 3 + 1] = static_cast<unsigned char>(rgb[i] >> 8);
        components[i * 3 + 2] = static_cast<unsigned char>(rgb[i]);
    }
    struct Sink {
        std::vector<std::uint8_t>* bytes;
        bool failed = false;
    } sink{&out};
    const auto append = [](void* context, void* data, int size) {
        auto* to = static_cast<Sink*>(context);
        const auto* from = static_cast<const std::uint8_t*>(data);
        try {
            to->bytes->insert(to->bytes->end(), from, from + size);
        } catch (const std::bad_alloc&) {
            to->failed = true;
        }
    };
    const int written = format == ImageFileFormat::png
                            ? stbi_write_png_to_func(append, &sink, width, height, 3, components.data(), width * 3)
                            : stbi_write_bmp_to_func(append, &sink, width, height, 3, components.data());
    if (written == 0 || sink.failed) {
        out.clear();
        return false;
    }
    return true;
#else
    (void)format;
    (void)width;
    (void)height;
    (void)rgb;
    return false;
#endif
}

bool save_whole_file(const char* path, std::span<const std::uint8_t> bytes, std::string& why)
{
    return replace_file(
        path,
        [&](std::FILE* out, std::string& reason) {
            if (std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0)
                return true;
            reason = std::strerror(errno);
            return false;
        },
        why);
}

} // namespace plotshow::platform
