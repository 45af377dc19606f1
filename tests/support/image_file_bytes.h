// Image files made byte by byte for the decoders' tests: BMPs of any
// depth, row order, palette and data offset; GIFs from LZW codes chosen
// one by one; JPEGs of flat grey with any sequence of progressive scans.
// Each writer keeps to the format's own rules unless the test asks it to
// break one, so that a refusal is the decoder's judgement of that one
// field.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace plotshow::testing {

inline void put_little(std::vector<std::uint8_t>& bytes, std::uint32_t v, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void put_big(std::vector<std::uint8_t>& bytes, std::uint32_t v, int count)
{
    for (int i = count - 1; i >= 0; --i)
        bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// ---- BMP ---------------------------------------------------------------------

struct BmpLayout {
    int width = 1;
    int height = 1;   // negative: rows stored top first
    int bits = 24;    // 1, 4, 8, 16, 24 or 32
    std::vector<std::uint32_t> palette = {}; // 0xRRGGBB, stored as blue, green, red, 0
    std::uint32_t compression = 0;      // 3: the three masks below follow the header
    std::uint32_t masks[3] = {0, 0, 0};
    long long offset = -1; // the data offset written; -1: where the rows really start
};

// values: one per pixel, rows top to bottom: a palette index, or the
// pixel's stored value (blue in the low byte for 24 and 32 bits).
inline std::vector<std::uint8_t> bmp_file(const BmpLayout& layout, std::span<const std::uint32_t> values)
{
    const int rows = layout.height < 0 ? -layout.height : layout.height;
    const std::size_t stride = (static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.bits) + 31) / 32 * 4;
    const std::size_t masks = layout.compression == 3 ? 12 : 0;
    const std::size_t start = 14 + 40 + masks + layout.palette.size() * 4;
    std::vector<std::uint8_t> bytes{'B', 'M'};
    put_little(bytes, static_cast<std::uint32_t>(start + stride * static_cast<std::size_t>(rows)), 4);
    put_little(bytes, 0, 4);
    put_little(bytes, layout.offset < 0 ? static_cast<std::uint32_t>(start) : static_cast<std::uint32_t>(layout.offset), 4);
    put_little(bytes, 40, 4);
    put_little(bytes, static_cast<std::uint32_t>(layout.width), 4);
    put_little(bytes, static_cast<std::uint32_t>(layout.height), 4);
    put_little(bytes, 1, 2);
    put_little(bytes, static_cast<std::uint32_t>(layout.bits), 2);
    put_little(bytes, layout.compression, 4);
    put_little(bytes, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(rows)), 4);
    put_little(bytes, 2835, 4);
    put_little(bytes, 2835, 4);
    put_little(bytes, static_cast<std::uint32_t>(layout.palette.size()), 4);
    put_little(bytes, 0, 4);
    if (layout.compression == 3)
        for (std::uint32_t mask : layout.masks)
            put_little(bytes, mask, 4);
    for (std::uint32_t colour : layout.palette)
        put_little(bytes, colour, 4);
    for (int r = 0; r < rows; ++r) {
        const int y = layout.height < 0 ? r : rows - 1 - r;
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < layout.width; ++x) {
            const std::uint32_t v = values[static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.width) +
                                           static_cast<std::size_t>(x)];
            const auto at = static_cast<std::size_t>(x);
            if (layout.bits < 8) {
                const std::size_t bit = at * static_cast<std::size_t>(layout.bits);
                const int shift = 8 - layout.bits - static_cast<int>(bit % 8);
                row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | v << shift);
            } else {
                const std::size_t size = static_cast<std::size_t>(layout.bits / 8);
                for (std::size_t i = 0; i < size; ++i)
                    row[at * size + i] = static_cast<std::uint8_t>(v >> (8 * i));
            }
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

// ---- GIF -----------------------------------------------------------------------

// LZW codes packed as a GIF decoder reads them: least significant bit
// first, each as wide as the code table's size asks for at that point.
class LzwCodes {
public:
    explicit LzwCodes(int code_size) : code_size_(code_size) { reset(); }
    int clear_code() const { return 1 << code_size_; }
    int end_code() const { return clear_code() + 1; }
    int next_code() const { return next_; }

    void put(int code)
    {
        for (int i = 0; i < width_; ++i) {
            if (bit_ % 8 == 0)
                bytes_.push_back(0);
            bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | ((code >> i) & 1) << (bit_ % 8));
            ++bit_;
        }
        if (code == clear_code()) {
            reset();
            return;
        }
        if (code == end_code())
            return;
        // Every code but the first after a clear defines the next entry.
        if (!first_ && next_ < 4096) {
            ++next_;
            if (next_ == 1 << width_ && width_ < 12)
                ++width_;
        }
        first_ = false;
    }

    // Each index as a code of its own, with a clear code wherever the
    // table would otherwise grow wider.
    void put_literals(std::span<const std::uint8_t> indexes)
    {
        for (std::uint8_t index : indexes) {
            if (!first_ && next_ + 1 == 1 << width_)
                put(clear_code());
            put(index);
        }
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    void reset()
    {
        width_ = code_size_ + 1;
        next_ = clear_code() + 2;
        first_ = true;
    }
    int code_size_;
    int width_ = 0;
    int next_ = 0;
    bool first_ = true;
    std::vector<std::uint8_t> bytes_;
    std::size_t bit_ = 0;
};

struct GifLayout {
    int screen_width = 1;
    int screen_height = 1;
    std::vector<std::uint32_t> global_palette = {0x000000, 0xFFFFFF}; // 2, 4, ... 256 entries, or none
    int left = 0;
    int top = 0;
    int width = -1;  // -1: the screen's
    int height = -1; // -1: the screen's
    std::vector<std::uint32_t> local_palette = {};
    bool interlaced = false;
    int transparent = -1;
    int code_size = 8;
};

inline void put_gif_palette(std::vector<std::uint8_t>& bytes, const std::vector<std::uint32_t>& palette)
{
    for (std::uint32_t colour : palette)
        put_big(bytes, colour, 3);
}

inline int gif_palette_bits(std::size_t entries)
{
    int bits = 0;
    while ((std::size_t{2} << bits) < entries)
        ++bits;
    return bits;
}

// A GIF89a of one frame whose image data are the given LZW bytes, cut into
// sub-blocks of up to 255 bytes, then the trailer.
inline std::vector<std::uint8_t> gif_file(const GifLayout& layout, const std::vector<std::uint8_t>& lzw)
{
    std::vector<std::uint8_t> bytes{'G', 'I', 'F', '8', '9', 'a'};
    put_little(bytes, static_cast<std::uint32_t>(layout.screen_width), 2);
    put_little(bytes, static_cast<std::uint32_t>(layout.screen_height), 2);
    const bool global = !layout.global_palette.empty();
    bytes.push_back(static_cast<std::uint8_t>((global ? 0x80 : 0) | 0x70 | gif_palette_bits(layout.global_palette.size())));
    bytes.push_back(0);
    bytes.push_back(0);
    put_gif_palette(bytes, layout.global_palette);
    if (layout.transparent >= 0) {
        const std::uint8_t control[] = {0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(layout.transparent), 0};
        bytes.insert(bytes.end(), std::begin(control), std::end(control));
    }
    bytes.push_back(0x2C);
    put_little(bytes, static_cast<std::uint32_t>(layout.left), 2);
    put_little(bytes, static_cast<std::uint32_t>(layout.top), 2);
    put_little(bytes, static_cast<std::uint32_t>(layout.width < 0 ? layout.screen_width : layout.width), 2);
    put_little(bytes, static_cast<std::uint32_t>(layout.height < 0 ? layout.screen_height : layout.height), 2);
    const bool local = !layout.local_palette.empty();
    bytes.push_back(static_cast<std::uint8_t>((local ? 0x80 : 0) | (layout.interlaced ? 0x40 : 0) |
                                              (local ? gif_palette_bits(layout.local_palette.size()) : 0)));
    put_gif_palette(bytes, layout.local_palette);
    bytes.push_back(static_cast<std::uint8_t>(layout.code_size));
    for (std::size_t at = 0; at < lzw.size(); at += 255) {
        const std::size_t size = std::min<std::size_t>(255, lzw.size() - at);
        bytes.push_back(static_cast<std::uint8_t>(size));
        bytes.insert(bytes.end(), lzw.begin() + static_cast<long>(at), lzw.begin() + static_cast<long>(at + size));
    }
    bytes.push_back(0);
    bytes.push_back(0x3B);
    return bytes;
}

// ---- JPEG ---------------------------------------------------------------------

// One progressive scan of the grey component: coefficients first to last,
// successive approximation bits high and low.
struct JpegScan {
    int first, last, high, low;
};

// Entropy-coded bits, with a zero byte stuffed after each 0xFF.
class JpegBits {
public:
    void put(std::uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = static_cast<std::uint8_t>(byte_ << 1 | ((bits >> i) & 1));
            if (++filled_ == 8)
                flush();
        }
    }
    // Pads the last byte with ones, as the format asks.
    std::vector<std::uint8_t> take()
    {
        while (filled_ != 0)
            put(1, 1);
        return std::move(bytes_);
    }

private:
    void flush()
    {
        bytes_.push_back(byte_);
        if (byte_ == 0xFF)
            bytes_.push_back(0);
        byte_ = 0;
        filled_ = 0;
    }
    std::vector<std::uint8_t> bytes_;
    std::uint8_t byte_ = 0;
    int filled_ = 0;
};

inline void put_jpeg_segment(std::vector<std::uint8_t>& bytes, std::uint8_t marker, const std::vector<std::uint8_t>& body)
{
    bytes.push_back(0xFF);
    bytes.push_back(marker);
    put_big(bytes, static_cast<std::uint32_t>(body.size() + 2), 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
}

// A grey JPEG of width x height whose every coefficient is zero (each
// pixel 0x808080), baseline or progressive with the given scans. Each
// scan codes its blocks in the fewest bits: a 1-bit zero difference per
// block for the DC, runs of up to 32767 empty blocks for the AC.
inline std::vector<std::uint8_t> grey_jpeg(int width, int height, bool progressive, std::span<const JpegScan> scans)
{
    std::vector<std::uint8_t> bytes{0xFF, 0xD8};
    std::vector<std::uint8_t> quantisation{0};
    quantisation.resize(65, 1);
    put_jpeg_segment(bytes, 0xDB, quantisation);
    std::vector<std::uint8_t> frame{8};
    put_big(frame, static_cast<std::uint32_t>(height), 2);
    put_big(frame, static_cast<std::uint32_t>(width), 2);
    frame.insert(frame.end(), {1, 1, 0x11, 0});
    put_jpeg_segment(bytes, progressive ? 0xC2 : 0xC0, frame);
    // DC: one code, 0, for a difference of category 0. AC: the fifteen
    // runs of empty blocks in four bits each, symbol r for a run of 2^r
    // blocks and more (r extra bits); symbol 0 is also the baseline's end
    // of block.
    std::vector<std::uint8_t> dc{0x00, 1};
    dc.resize(17, 0);
    dc.push_back(0);
    put_jpeg_segment(bytes, 0xC4, dc);
    std::vector<std::uint8_t> ac{0x10, 0, 0, 0, 15};
    ac.resize(17, 0);
    for (int r = 0; r < 15; ++r)
        ac.push_back(static_cast<std::uint8_t>(r << 4));
    put_jpeg_segment(bytes, 0xC4, ac);
    const long long blocks = static_cast<long long>((width + 7) / 8) * ((height + 7) / 8);
    const JpegScan whole{0, 63, 0, 0};
    for (const JpegScan& scan : progressive ? scans : std::span<const JpegScan>(&whole, 1)) {
        put_jpeg_segment(bytes, 0xDA,
                         {1, 1, 0x00, static_cast<std::uint8_t>(scan.first), static_cast<std::uint8_t>(scan.last),
                          static_cast<std::uint8_t>(scan.high << 4 | scan.low)});
        JpegBits bits;
        if (!progressive) {
            for (long long b = 0; b < blocks; ++b)
                bits.put(0b0'0000, 5); // a zero difference, then an end of block
        } else if (scan.first == 0) {
            // A zero difference, or a refinement bit of zero.
            for (long long b = 0; b < blocks; ++b)
                bits.put(0, 1);
        } else {
            for (long long left = blocks; left > 0;) {
                int r = 0;
                while (r < 14 && (2LL << r) <= left)
                    ++r;
                const long long run = std::min(left, (2LL << r) - 1);
                bits.put(static_cast<std::uint32_t>(r), 4);
                bits.put(static_cast<std::uint32_t>(run - (1LL << r)), r);
                left -= run;
            }
        }
        const std::vector<std::uint8_t> data = bits.take();
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    bytes.push_back(0xFF);
    bytes.push_back(0xD9);
    return bytes;
}

} // namespace plotshow::testing
