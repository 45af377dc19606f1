#include "image_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "file_replacement.h"
#include "image_decoders.h"

#if PLOTSHOW_HAVE_IMAGE_FILES

// ---- The decoders and encoders -------------------------------------------
// PNG is read with libpng and JPEG with libjpeg, which refuse corrupt
// tables that stb_image 2.27 trusts; GIF with giflib, where the build has
// it, and BMP with the platform's own decoder (both in image_decoders.h),
// whose every read and every step of work is bounded by the file and the
// picture; both written formats with stb_image_write,
// compiled here with internal linkage so that it does not clash with a
// copy that the program links itself.
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// The library's own checks of its internal invariants must not abort the
// program.
#define STBIW_ASSERT(condition) ((void)sizeof(condition))
#include <stb_image_write.h>

#endif

namespace plotshow::platform {
namespace {

#if PLOTSHOW_HAVE_IMAGE_FILES
using detail::admit_image_size;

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
    const ImageFileError admitted = admit_image_size(image.width, image.height, pixel_limit);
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
// dozen at most. Each scan costs its own set-up however small the picture.
constexpr int jpeg_scan_limit = 1000;

// Bytes libjpeg may hold for a picture of this many pixels: a progressive
// or multi-scan file keeps 2 bytes for each sample of each of its (at most
// 3) components, rounded up to whole blocks, beside its buffers.
long jpeg_memory_limit(long long pixels, long long decoder_memory)
{
    const long long own = pixels * 8 + (32LL << 20);
    // libjpeg takes 0 for no limit at all.
    return static_cast<long>(std::max(1LL, std::min({own, decoder_memory, image_file_decoder_memory_limit})));
}

struct JpegGuard {
    jpeg_error_mgr errors; // first, so the library's pointer to it is ours
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    long long sample_limit = 0;
    long long samples = 0;    // decoded by the scans seen so far
    int scans_counted = 0;
    ImageFileError refusal = ImageFileError::damaged;
};

JpegGuard& guard_of(j_common_ptr info) { return *reinterpret_cast<JpegGuard*>(info->err); }

[[noreturn]] void jpeg_give_up(j_common_ptr info) { std::longjmp(guard_of(info).jump, 1); }

// Errors of memory (none to be had, or more than the limit, which the
// library would meet with a temporary file it does not have) are told
// apart from damage.
[[noreturn]] void jpeg_error(j_common_ptr info)
{
    const int code = info->err->msg_code;
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
        guard_of(info).refusal = ImageFileError::no_memory;
    jpeg_give_up(info);
}

// Warnings report corrupt data that the library would patch over (a cut
// file is filled with grey): the file is taken for damaged instead. Other
// messages are only traces.
void jpeg_message(j_common_ptr info, int level)
{
    if (level < 0)
        jpeg_give_up(info);
}

void jpeg_no_output(j_common_ptr) {}

// Called before each step of decoding, so a scan is counted once its
// header is read and before any of its data is decoded: a scan that would
// take the samples decoded past the limit is never decoded.
void jpeg_count_scans(j_common_ptr common)
{
    const auto info = reinterpret_cast<j_decompress_ptr>(common);
    JpegGuard& guard = guard_of(common);
    if (info->input_scan_number > jpeg_scan_limit) {
        guard.refusal = ImageFileError::too_large;
        jpeg_give_up(common);
    }
    if (info->input_scan_number <= guard.scans_counted)
        return;
    long long samples = 0;
    for (int i = 0; i < info->comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i) {
        const jpeg_component_info* component = info->cur_comp_info[i];
        samples += static_cast<long long>(component->downsampled_width) * component->downsampled_height;
    }
    guard.samples += samples * (info->input_scan_number - guard.scans_counted);
    guard.scans_counted = info->input_scan_number;
    if (guard.samples > guard.sample_limit) {
        guard.refusal = ImageFileError::too_large;
        jpeg_give_up(common);
    }
}

// Reads the size into out when out's storage and row do not fit it yet;
// otherwise decodes into them. The library leaves this function by a long
// jump on any error, so it owns no object with a destructor.
ImageFileError decode_jpeg_rows(std::span<const std::uint8_t> bytes, const ImageReadLimits& limits, RgbImage& out,
                                std::vector<std::uint8_t>& row)
{
    jpeg_decompress_struct info{};
    JpegGuard guard{};
    guard.sample_limit = std::min(limits.scan_samples, image_file_scan_sample_limit);
    info.err = jpeg_std_error(&guard.errors);
    guard.errors.error_exit = jpeg_error;
    guard.errors.emit_message = jpeg_message;
    guard.errors.output_message = jpeg_no_output;
    guard.progress.progress_monitor = jpeg_count_scans;
    if (setjmp(guard.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return guard.refusal;
    }
    jpeg_create_decompress(&info);
    info.progress = &guard.progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return ImageFileError::damaged;
    }
    const ImageFileError admitted = admit_image_size(info.image_width, info.image_height, limits.pixels);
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
    info.mem->max_memory_to_use = jpeg_memory_limit(static_cast<long long>(width * height), limits.decoder_memory);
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

ImageFileError decode_jpeg(std::span<const std::uint8_t> bytes, const ImageReadLimits& limits, RgbImage& out)
{
    // The first pass reads the header alone and gives the size; the second
    // decodes into storage of that size.
    std::vector<std::uint8_t> row;
    const ImageFileError error = decode_jpeg_rows(bytes, limits, out, row);
    if (error != ImageFileError::none)
        return error;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    row.resize(static_cast<std::size_t>(out.width) * 3);
    return decode_jpeg_rows(bytes, limits, out, row);
}

#endif

} // namespace

bool image_files_supported() { return PLOTSHOW_HAVE_IMAGE_FILES != 0; }

bool gif_files_supported() { return PLOTSHOW_HAVE_IMAGE_FILES != 0 && PLOTSHOW_HAVE_GIFLIB != 0; }

// ---- Reading ---------------------------------------------------------------

ImageFileError decode_image(std::span<const std::uint8_t> bytes, RgbImage& out, const ImageReadLimits& limits)
{
    out = RgbImage{};
#if PLOTSHOW_HAVE_IMAGE_FILES
    if (bytes.size() > static_cast<std::size_t>(image_file_byte_limit))
        return ImageFileError::too_large;
    ImageReadLimits bounded = limits;
    bounded.pixels = std::min(limits.pixels, image_file_pixel_limit);
    const long long limit = bounded.pixels;
    ImageFileError error = ImageFileError::damaged;
    try {
        if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0)
            error = decode_png(bytes, limit, out);
        else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8)
            error = decode_jpeg(bytes, bounded, out);
        else if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
            error = detail::decode_bmp(bytes, limit, out);
#if PLOTSHOW_HAVE_GIFLIB
        else if (bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F')
            error = detail::decode_gif(bytes, limit, out);
#endif
    } catch (const std::bad_alloc&) {
        error = ImageFileError::no_memory;
    }
    if (error != ImageFileError::none)
        out = RgbImage{};
    return error;
#else
    (void)bytes;
    (void)limits;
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
