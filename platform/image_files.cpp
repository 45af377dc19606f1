#include "image_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "output_file.h"
#include "write_signals.h"

#if PLOTSHOW_HAVE_STB

// ---- The decoders and encoders -------------------------------------------
// Compiled here, with internal linkage, so they neither clash with a copy
// that the program links itself nor escape the limits set below.
namespace {

// No block that the decoders ask for may exceed this: the largest image
// let through, at 16-bit RGBA, plus room for the rows' filter bytes. A
// compressed stream that claims to expand beyond it is refused.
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
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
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

#if PLOTSHOW_HAVE_STB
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

// False for a JPEG file with a Huffman table of more than 256 symbols.
// The decoder (stb_image 2.27) takes a table's sixteen counts on trust and
// writes past the table's arrays when they add up to more, so every table
// it could ever read is checked here first: every FF C4 pair in the file
// is taken for the start of a table segment, read as the decoder reads one
// (bytes past the end read as zero). A pair that merely happens to sit
// inside other data is checked too, which can only refuse more.
bool jpeg_tables_sound(std::span<const std::uint8_t> bytes)
{
    // The decoder takes a file for a JPEG when it starts with FF, any
    // number of FF fill bytes and D8, the start of image.
    std::size_t start = 0;
    while (start < bytes.size() && bytes[start] == 0xFF)
        ++start;
    if (start == 0 || start == bytes.size() || bytes[start] != 0xD8)
        return true;
    const auto at = [&](std::size_t i) -> unsigned { return i < bytes.size() ? bytes[i] : 0u; };
    for (std::size_t marker = 0; marker + 1 < bytes.size(); ++marker) {
        if (bytes[marker] != 0xFF || bytes[marker + 1] != 0xC4)
            continue;
        std::size_t p = marker + 2;
        long left = static_cast<long>(at(p) << 8 | at(p + 1)) - 2;
        p += 2;
        while (left > 0) {
            unsigned symbols = 0;
            for (std::size_t i = 1; i <= 16; ++i)
                symbols += at(p + i);
            if (symbols > 256)
                return false;
            p += 17 + symbols;
            left -= 17 + static_cast<long>(symbols);
        }
    }
    return true;
}
#endif

} // namespace

bool image_files_supported() { return PLOTSHOW_HAVE_STB != 0; }

// ---- Reading ---------------------------------------------------------------

ImageFileError decode_image(std::span<const std::uint8_t> bytes, RgbImage& out, long long pixel_limit)
{
    out = RgbImage{};
#if PLOTSHOW_HAVE_STB
    if (bytes.size() > static_cast<std::size_t>(image_file_byte_limit))
        return ImageFileError::too_large;
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header query reads the JPEG tables that come before the size.
    if (!jpeg_tables_sound(bytes))
        return ImageFileError::damaged;
    // The header alone first: a size beyond the limits is refused before
    // anything is decoded or allocated for it.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0 || width <= 0 || height <= 0)
        return ImageFileError::damaged;
    if (width > image_file_side_limit || height > image_file_side_limit ||
        static_cast<long long>(width) * height > std::min(pixel_limit, image_file_pixel_limit))
        return ImageFileError::too_large;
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
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    try {
        out.pixels.resize(count);
    } catch (const std::bad_alloc&) {
        out = RgbImage{};
        return ImageFileError::no_memory;
    }
    const stbi_uc* p = rgba.get();
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        // Laid over black: each component times alpha / 255, rounded.
        const unsigned alpha = p[3];
        const auto over_black = [alpha](unsigned v) { return (v * alpha + 127u) / 255u; };
        out.pixels[i] = over_black(p[0]) << 16 | over_black(p[1]) << 8 | over_black(p[2]);
    }
    out.width = width;
    out.height = height;
    return ImageFileError::none;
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
#if PLOTSHOW_HAVE_STB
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
    // Beside the target, so the rename stays within one folder and one
    // file system; created only if the name is new, with a new name on
    // the rare clash.
    const std::filesystem::path target(path);
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target;
        temporary.replace_filename("." + target.filename().string() + "." + std::to_string(getpid()) + "." +
                                   std::to_string(attempt) + ".part");
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // Past the file size limit the writes fail instead of ending the program.
    const WriteSignalsHeld held;
    bool written = write_whole(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!written)
        why = std::strerror(errno);
    if (close(fd) != 0 && written) {
        why = std::strerror(errno);
        written = false;
    }
    if (written && std::rename(temporary.c_str(), path) != 0) {
        why = std::strerror(errno);
        written = false;
    }
    if (!written)
        unlink(temporary.c_str());
    return written;
}

} // namespace plotshow::platform
