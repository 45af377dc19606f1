// PNG files written directly: the rows packed here, compressed with zlib,
// and put into the file's chunks. Indexed colour: one colour number per
// pixel and a palette of 2, 4, 16 or 256 RGB entries, at the smallest bit
// depth that holds the palette. True colour: 8-bit red, green and blue for
// the screens with RGB pixels.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace plotshow::platform {

struct IndexedImage {
    int width = 0;                          // pixels, at least 1
    int height = 0;                         // pixels, at least 1
    std::span<const std::uint8_t> pixels;   // width * height colour numbers, rows top to bottom
    std::span<const std::uint32_t> palette; // 0xRRGGBB per colour number; 2, 4, 16 or 256 entries
};

struct RgbImage {
    int width = 0;                        // pixels, at least 1
    int height = 0;                       // pixels, at least 1
    std::span<const std::uint32_t> pixels; // width * height pixels 0xNNBBGGRR (the top byte unused), rows top to bottom
};

// Bit depth that holds colour numbers 0 .. colors - 1: 1, 2, 4 or 8.
int png_bit_depth_for(std::size_t colors);

// Writes PNG files one after another with one compressor, whose memory
// it keeps between them: a device that writes many snapshots holds one.
// The functions below are the same, each with an encoder of its own.
class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    bool write_indexed(std::FILE* out, const IndexedImage& image, std::string& why);
    bool save_indexed(const std::string& path, const IndexedImage& image, std::string& why);
    bool write_rgb(std::FILE* out, const RgbImage& image, std::string& why);
    bool save_rgb(const std::string& path, const RgbImage& image, std::string& why);

    struct Compressor;

private:
    std::unique_ptr<Compressor> compressor_;
};

// Writes the image as PNG to an open stream and flushes it. False, with
// the reason in why, when the compressor or the stream fails.
bool write_indexed_png(std::FILE* out, const IndexedImage& image, std::string& why);

// Writes the image to path so that path either keeps what it held or holds
// the whole new file: the PNG goes to a temporary file in the same folder,
// which is renamed over path once complete and removed on any failure.
bool save_indexed_png(const std::string& path, const IndexedImage& image, std::string& why);

// The same for a true-colour image.
bool write_rgb_png(std::FILE* out, const RgbImage& image, std::string& why);
bool save_rgb_png(const std::string& path, const RgbImage& image, std::string& why);

} // namespace plotshow::platform
