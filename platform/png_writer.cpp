#include "png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "file_replacement.h"

namespace plotshow::platform {
namespace {

// zlib's level 2 with its default window, a small hash (memory level 6)
// and no row filters. On the charts' screens (large areas of one colour,
// text, grid lines) it took the least time and the fewest instructions of
// zlib's settings, and about the time of Debian's libdeflate, whose
// whole-program runs were no faster; its files are about 45 % larger than
// the default level's, in a third of the time. Filters made the files
// larger.
constexpr int compression_level = 2;
constexpr int memory_level = 6;
constexpr int window_bits = 15;
// The compressed stream goes out in data chunks of this size.
constexpr std::size_t chunk_size = 64 * 1024;
// Rows are packed and compressed this many bytes at a time.
constexpr std::size_t packed_block_size = 32 * 1024;

constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t colour_type_rgb = 2;
constexpr std::uint8_t colour_type_palette = 3;

void put_u32(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Writes the file's parts to a stream; the first failure is kept with the
// system's reason and every later write is skipped.
class PngStream {
public:
    explicit PngStream(std::FILE* out) : out_(out) {}

    void bytes(const std::uint8_t* data, std::size_t length)
    {
        if (failed() || length == 0)
            return;
        if (std::fwrite(data, 1, length, out_) != length)
            fail(std::strerror(errno));
    }

    // One chunk: its length, type, data and the checksum of type and data.
    void chunk(const char (&type)[5], const std::uint8_t* data, std::size_t length)
    {
        std::array<std::uint8_t, 8> head{};
        put_u32(head.data(), static_cast<std::uint32_t>(length));
        std::memcpy(head.data() + 4, type, 4);
        uLong crc = crc32(0L, head.data() + 4, 4);
        if (length > 0)
            crc = crc32(crc, data, static_cast<uInt>(length));
        std::array<std::uint8_t, 4> tail{};
        put_u32(tail.data(), static_cast<std::uint32_t>(crc));
        bytes(head.data(), head.size());
        bytes(data, length);
        bytes(tail.data(), tail.size());
    }

    void fail(const char* why)
    {
        if (!failed())
            why_ = why;
    }
    bool failed() const { return !why_.empty(); }
    const std::string& why() const { return why_; }

private:
    std::FILE* out_;
    std::string why_;
};

void header(PngStream& png, int width, int height, int bit_depth, std::uint8_t colour_type)
{
    std::array<std::uint8_t, 13> data{};
    put_u32(data.data(), static_cast<std::uint32_t>(width));
    put_u32(data.data() + 4, static_cast<std::uint32_t>(height));
    data[8] = static_cast<std::uint8_t>(bit_depth);
    data[9] = colour_type;
    // Compression, filter method and interlace: the only ones there are,
    // and no interlace.
    png.bytes(signature.data(), signature.size());
    png.chunk("IHDR", data.data(), data.size());
}

} // namespace

// zlib's stream and the buffers, kept from one file to the next: taking
// the stream's quarter megabyte afresh for every file (and giving it back
// to the system after it) cost more than compressing a screen.
struct PngEncoder::Compressor {
    z_stream stream{};
    bool started = false;
    std::vector<std::uint8_t> chunk;
    std::vector<std::uint8_t> block;

    Compressor() = default;
    ~Compressor()
    {
        if (started)
            deflateEnd(&stream);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // A stream ready for a new file, whatever the last one left.
    bool begin()
    {
        if (started)
            return deflateReset(&stream) == Z_OK;
        started = deflateInit2(&stream, compression_level, Z_DEFLATED, window_bits, memory_level,
                               Z_DEFAULT_STRATEGY) == Z_OK;
        return started;
    }
};

namespace {

// The compressed image data, written out as data chunks.
class DataChunks {
public:
    DataChunks(PngStream& png, PngEncoder::Compressor& compressor)
        : png_(png), stream_(compressor.stream), buffer_(compressor.chunk)
    {
        started_ = compressor.begin();
        if (!started_)
            png_.fail("out of memory");
        buffer_.resize(chunk_size);
        stream_.next_out = buffer_.data();
        stream_.avail_out = static_cast<uInt>(buffer_.size());
    }

    void add(std::uint8_t* data, std::size_t length) { run(data, length, Z_NO_FLUSH); }
    void finish() { run(nullptr, 0, Z_FINISH); }

private:
    void run(std::uint8_t* data, std::size_t length, int flush)
    {
        if (!started_ || png_.failed())
            return;
        stream_.next_in = data;
        stream_.avail_in = static_cast<uInt>(length);
        for (;;) {
            const int status = deflate(&stream_, flush);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                png_.fail("the compressor failed");
                return;
            }
            const bool full = stream_.avail_out == 0;
            if (full || status == Z_STREAM_END) {
                png_.chunk("IDAT", buffer_.data(), buffer_.size() - stream_.avail_out);
                stream_.next_out = buffer_.data();
                stream_.avail_out = static_cast<uInt>(buffer_.size());
            }
            if (status == Z_STREAM_END || png_.failed())
                return;
            // Without Z_FINISH the call is done once it took all the input
            // and had room left for more output.
            if (flush != Z_FINISH && stream_.avail_in == 0 && !full)
                return;
        }
    }

    PngStream& png_;
    z_stream& stream_;
    std::vector<std::uint8_t>& buffer_;
    bool started_ = false;
};

// One row of colour numbers packed at the bit depth, the leftmost pixel in
// the highest bits, after its filter byte (0: none). Only the bits the
// depth holds of each number are kept.
void pack_row(const std::uint8_t* source, std::size_t width, int bit_depth, std::uint8_t* row)
{
    *row++ = 0;
    if (bit_depth == 8) {
        std::memcpy(row, source, width);
        return;
    }
    if (bit_depth == 4) {
        const std::size_t pairs = width / 2;
        for (std::size_t i = 0; i < pairs; ++i)
            row[i] = static_cast<std::uint8_t>((source[2 * i] << 4) | (source[2 * i + 1] & 15));
        if (width % 2 != 0)
            row[pairs] = static_cast<std::uint8_t>(source[width - 1] << 4);
        return;
    }
    const auto depth = static_cast<unsigned>(bit_depth);
    const unsigned per_byte = 8 / depth;
    const unsigned mask = (1U << depth) - 1;
    const std::size_t bytes = (width + per_byte - 1) / per_byte;
    std::memset(row, 0, bytes);
    for (std::size_t x = 0; x < width; ++x) {
        const unsigned shift = 8 - depth * static_cast<unsigned>(x % per_byte + 1);
        row[x / per_byte] = static_cast<std::uint8_t>(row[x / per_byte] | ((source[x] & mask) << shift));
    }
}

// One row of RGB pixels (0x00BBGGRR) as red, green, blue bytes after its
// filter byte.
void pack_rgb_row(const std::uint32_t* source, std::size_t width, std::uint8_t* row)
{
    *row++ = 0;
    for (std::size_t x = 0; x < width; ++x) {
        row[3 * x] = static_cast<std::uint8_t>(source[x]);
        row[3 * x + 1] = static_cast<std::uint8_t>(source[x] >> 8);
        row[3 * x + 2] = static_cast<std::uint8_t>(source[x] >> 16);
    }
}

// Packs the rows a block at a time and compresses each block.
template <class PackRow>
void write_rows(PngStream& png, PngEncoder::Compressor& compressor, int height, std::size_t row_bytes, PackRow pack)
{
    DataChunks data(png, compressor);
    const std::size_t rows_per_block = std::max<std::size_t>(1, packed_block_size / row_bytes);
    std::vector<std::uint8_t>& block = compressor.block;
    block.resize(rows_per_block * row_bytes);
    const auto rows = static_cast<std::size_t>(height);
    for (std::size_t y = 0; y < rows && !png.failed(); y += rows_per_block) {
        const std::size_t count = std::min(rows_per_block, rows - y);
        for (std::size_t i = 0; i < count; ++i)
            pack(y + i, block.data() + i * row_bytes);
        data.add(block.data(), count * row_bytes);
    }
    data.finish();
}

bool finish(std::FILE* out, PngStream& png, std::string& why)
{
    png.chunk("IEND", nullptr, 0);
    if (!png.failed() && (std::fflush(out) != 0 || std::ferror(out) != 0))
        png.fail(std::strerror(errno));
    if (png.failed()) {
        why = png.why();
        return false;
    }
    return true;
}

} // namespace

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

PngEncoder::PngEncoder() : compressor_(std::make_unique<Compressor>()) {}

PngEncoder::~PngEncoder() = default;

bool PngEncoder::write_indexed(std::FILE* out, const IndexedImage& image, std::string& why)
{
    const std::size_t entries = image.palette.size();
    if (image.width <= 0 || image.height <= 0 || entries == 0 || entries > 256 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        why = "the image has no pixels or no palette";
        return false;
    }
    const int bit_depth = png_bit_depth_for(entries);
    PngStream png(out);
    header(png, image.width, image.height, bit_depth, colour_type_palette);
    std::array<std::uint8_t, 3 * 256> palette{};
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint32_t rgb = image.palette[i];
        palette[3 * i] = static_cast<std::uint8_t>(rgb >> 16);
        palette[3 * i + 1] = static_cast<std::uint8_t>(rgb >> 8);
        palette[3 * i + 2] = static_cast<std::uint8_t>(rgb);
    }
    png.chunk("PLTE", palette.data(), 3 * entries);
    const auto width = static_cast<std::size_t>(image.width);
    const std::size_t row_bytes = 1 + (width * static_cast<std::size_t>(bit_depth) + 7) / 8;
    write_rows(png, *compressor_, image.height, row_bytes, [&](std::size_t y, std::uint8_t* row) {
        pack_row(image.pixels.data() + y * width, width, bit_depth, row);
    });
    return finish(out, png, why);
}

bool PngEncoder::write_rgb(std::FILE* out, const RgbImage& image, std::string& why)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        why = "the image has no pixels";
        return false;
    }
    PngStream png(out);
    header(png, image.width, image.height, 8, colour_type_rgb);
    const auto width = static_cast<std::size_t>(image.width);
    write_rows(png, *compressor_, image.height, 1 + 3 * width, [&](std::size_t y, std::uint8_t* row) {
        pack_rgb_row(image.pixels.data() + y * width, width, row);
    });
    return finish(out, png, why);
}

bool PngEncoder::save_indexed(const std::string& path, const IndexedImage& image, std::string& why)
{
    return replace_file(
        path, [&](std::FILE* out, std::string& reason) { return write_indexed(out, image, reason); }, why);
}

bool PngEncoder::save_rgb(const std::string& path, const RgbImage& image, std::string& why)
{
    return replace_file(path, [&](std::FILE* out, std::string& reason) { return write_rgb(out, image, reason); },
                        why);
}

bool write_indexed_png(std::FILE* out, const IndexedImage& image, std::string& why)
{
    return PngEncoder().write_indexed(out, image, why);
}

bool save_indexed_png(const std::string& path, const IndexedImage& image, std::string& why)
{
    return PngEncoder().save_indexed(path, image, why);
}

bool write_rgb_png(std::FILE* out, const RgbImage& image, std::string& why)
{
    return PngEncoder().write_rgb(out, image, why);
}

bool save_rgb_png(const std::string& path, const RgbImage& image, std::string& why)
{
    return PngEncoder().save_rgb(path, image, why);
}

} // namespace plotshow::platform
