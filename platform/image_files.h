// Image files: BMP, PNG, JPEG and GIF read into RGB pixels (PNG through
// libpng, JPEG through libjpeg, BMP and GIF by the platform's own
// decoders), and RGB pixels written as BMP or PNG through stb_image_write.
// Hostile files are refused before they cost more than the limits below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plotshow::platform {

// Images wider or taller than this are refused from their header, before
// any pixel is decoded.
inline constexpr int image_file_side_limit = 16384;
// Images of more pixels than this are refused too: 64 Mi pixels, 256 MiB
// of decoded RGB at most.
inline constexpr long long image_file_pixel_limit = 1LL << 26;
// Files longer than this are refused unread.
inline constexpr long long image_file_byte_limit = 256LL << 20;
// A JPEG is refused once its scans would decode more samples than this,
// counted as each scan's components' samples: 32 passes over the largest
// image of one component. A scan costs time in proportion to its samples,
// so this bounds the time a file of many progressive scans can take.
inline constexpr long long image_file_scan_sample_limit = 1LL << 31;
// libjpeg may hold at most this much memory besides the pixels it gives,
// and at most 8 bytes a pixel plus 32 MiB for a smaller image (a
// progressive file keeps 2 bytes for each sample of each component).
inline constexpr long long image_file_decoder_memory_limit = image_file_pixel_limit * 8 + (32LL << 20);

// What one decoding may cost. The defaults are the library's own; a
// caller may lower them but not raise them (the fuzz target lowers them,
// so that every input it tries decodes quickly).
struct ImageReadLimits {
    long long pixels = image_file_pixel_limit;
    long long scan_samples = image_file_scan_sample_limit;
    long long decoder_memory = image_file_decoder_memory_limit;
};

// True when the build has libjpeg and the stb image writer; without them
// every read and write fails with ImageFileError::no_library.
bool image_files_supported();

// True when the build also has giflib; without it a GIF file is refused
// as damaged, like any format the platform does not read.
bool gif_files_supported();

enum class ImageFileError {
    none,
    not_found,  // the file cannot be opened or read
    damaged,    // not a BMP, PNG, JPEG or GIF the decoder accepts
    too_large,  // beyond the side, pixel or byte limit
    no_memory,  // the decoded pixels found no memory
    write_failed,
    no_library,
};

// Decoded pixels: 0xRRGGBB, rows top to bottom. Transparency is laid over
// black.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Decodes a whole file held in memory. The format is told by its content,
// not its name; a GIF gives its first frame. An image of more pixels than
// the limit is refused from its header.
ImageFileError decode_image(std::span<const std::uint8_t> bytes, RgbImage& out, const ImageReadLimits& limits = {});

// Reads and decodes the file at path.
ImageFileError read_image_file(const char* path, RgbImage& out);

enum class ImageFileFormat { bmp, png };

// PNG when the name ends in ".png" in any case, BMP otherwise.
ImageFileFormat format_for_name(const char* name);

// Encodes width x height RGB pixels (rows top to bottom): a 24-bit BMP or
// an 8-bit RGB PNG. False when the encoder fails or the library is absent.
bool encode_image(ImageFileFormat format, int width, int height, std::span<const std::uint32_t> rgb,
                  std::vector<std::uint8_t>& out);

// Writes bytes to path as replace_file does: path either keeps what it
// held or holds the whole new file, a symbolic link keeps leading to it,
// and a device or a FIFO is written through. False with the reason in why.
bool save_whole_file(const char* path, std::span<const std::uint8_t> bytes, std::string& why);

} // namespace plotshow::platform
