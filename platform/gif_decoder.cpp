// GIF files: the first frame, read here rather than through stb_image,
// whose decoder spells out each LZW code by recursing along its chain
// (as deep as the file likes, up to 3839 calls) and decodes every code
// the file holds, needed or not, so that a 1 x 1 picture could cost
// minutes. Here a code is spelt out backwards into a buffer of the
// longest chain's length, and decoding ends with the frame's last pixel:
// the work is the frame's pixels plus at most one chain, whatever follows,
// and the codes read at most two a pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image_decoders.h"

namespace plotshow::platform::detail {
namespace {

constexpr int code_limit = 4096; // codes are at most 12 bits wide

std::uint32_t little_endian16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at] | std::uint32_t{bytes[at + 1]} << 8;
}

// The image data's sub-blocks read as one stream of codes, least
// significant bit first.
class CodeStream {
public:
    CodeStream(std::span<const std::uint8_t> bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    // False when the data or the file end first.
    bool read(int width, int& code)
    {
        while (held_ < width) {
            if (left_ == 0) {
                if (ended_ || at_ >= bytes_.size())
                    return false;
                left_ = bytes_[at_++];
                if (left_ == 0) {
                    ended_ = true;
                    return false;
                }
            }
            if (at_ >= bytes_.size())
                return false;
            bits_ |= std::uint32_t{bytes_[at_++]} << held_;
            held_ += 8;
            --left_;
        }
        code = static_cast<int>(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        held_ -= width;
        return true;
    }

    // Passes over the rest of the data, block by block, without reading
    // it; false when the file ends before the data's closing empty block.
    bool skip_rest()
    {
        if (ended_)
            return true;
        std::size_t at = at_ + left_;
        while (at < bytes_.size()) {
            const std::size_t size = bytes_[at++];
            if (size == 0)
                return true;
            at += size;
        }
        return false;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
    std::size_t left_ = 0; // bytes left in the current sub-block
    bool ended_ = false;
    std::uint32_t bits_ = 0;
    int held_ = 0;
};

// Skips sub-blocks from at up to the empty one; false when the file ends
// first.
bool skip_sub_blocks(std::span<const std::uint8_t> bytes, std::size_t& at)
{
    while (at < bytes.size()) {
        const std::size_t size = bytes[at++];
        if (size == 0)
            return true;
        at += size;
    }
    return false;
}

struct Entry {
    std::uint16_t prefix; // the code this one extends
    std::uint16_t length; // pixels in its string
    std::uint8_t suffix;  // its last pixel
    std::uint8_t first;   // its first pixel
};

// Where the frame's pixels go, one after another in the file's order:
// rows in turn, or the four passes of an interlaced frame.
class FrameCursor {
public:
    FrameCursor(int width, int height, bool interlaced)
        : width_(width), height_(height), interlaced_(interlaced), step_(interlaced ? 8 : 1)
    {
    }
    int x() const { return x_; }
    int y() const { return y_; }
    void advance()
    {
        if (++x_ < width_)
            return;
        x_ = 0;
        y_ += step_;
        // The passes start at rows 0, 4, 2 and 1, every 8, 8, 4 and 2 rows.
        while (interlaced_ && y_ >= height_ && pass_ < 3) {
            ++pass_;
            static constexpr int starts[] = {0, 4, 2, 1};
            static constexpr int steps[] = {8, 8, 4, 2};
            y_ = starts[pass_];
            step_ = steps[pass_];
        }
    }

private:
    int width_, height_;
    bool interlaced_;
    int step_;
    int x_ = 0, y_ = 0, pass_ = 0;
};

} // namespace

ImageFileError decode_gif(std::span<const std::uint8_t> bytes, long long pixel_limit, RgbImage& out)
{
    if (bytes.size() < 13 || bytes[0] != 'G' || bytes[1] != 'I' || bytes[2] != 'F' || bytes[3] != '8' ||
        (bytes[4] != '7' && bytes[4] != '9') || bytes[5] != 'a')
        return ImageFileError::damaged;
    const long long screen_width = little_endian16(bytes, 6);
    const long long screen_height = little_endian16(bytes, 8);
    const ImageFileError admitted = admit_image_size(screen_width, screen_height, pixel_limit);
    if (admitted != ImageFileError::none)
        return admitted;
    // A file cut short is refused even where the first frame is whole:
    // every encoder ends the file with its trailer byte.
    if (bytes.back() != 0x3B)
        return ImageFileError::damaged;

    std::size_t at = 13;
    std::uint32_t palette[256] = {};
    std::size_t entries = 0;
    const auto read_palette = [&](std::uint8_t flags) {
        entries = std::size_t{2} << (flags & 7);
        if (bytes.size() - at < entries * 3)
            return false;
        for (std::size_t i = 0; i < entries; ++i, at += 3)
            palette[i] = std::uint32_t{bytes[at]} << 16 | std::uint32_t{bytes[at + 1]} << 8 | bytes[at + 2];
        return true;
    };
    if ((bytes[10] & 0x80) != 0 && !read_palette(bytes[10]))
        return ImageFileError::damaged;

    // Extensions up to the first image; only a graphic control's
    // transparent index matters to it.
    int transparent = -1;
    for (;;) {
        if (at >= bytes.size())
            return ImageFileError::damaged;
        const std::uint8_t kind = bytes[at++];
        if (kind == 0x2C)
            break;
        if (kind != 0x21 || at >= bytes.size())
            return ImageFileError::damaged;
        const std::uint8_t label = bytes[at++];
        if (label == 0xF9 && at + 5 <= bytes.size() && bytes[at] >= 4)
            transparent = (bytes[at + 1] & 1) != 0 ? bytes[at + 4] : -1;
        if (!skip_sub_blocks(bytes, at))
            return ImageFileError::damaged;
    }
    if (bytes.size() - at < 10)
        return ImageFileError::damaged;
    const auto left = static_cast<int>(little_endian16(bytes, at));
    const auto top = static_cast<int>(little_endian16(bytes, at + 2));
    const auto width = static_cast<int>(little_endian16(bytes, at + 4));
    const auto height = static_cast<int>(little_endian16(bytes, at + 6));
    const std::uint8_t flags = bytes[at + 8];
    at += 9;
    if (left + width > screen_width || top + height > screen_height)
        return ImageFileError::damaged;
    if ((flags & 0x80) != 0 && !read_palette(flags))
        return ImageFileError::damaged;
    if (entries == 0 || at >= bytes.size())
        return ImageFileError::damaged;
    // Pixels of at most 8 bits, as the palettes hold.
    const int code_size = bytes[at++];
    if (code_size < 2 || code_size > 8)
        return ImageFileError::damaged;

    const auto w = static_cast<std::size_t>(screen_width);
    out.pixels.assign(w * static_cast<std::size_t>(screen_height), 0);
    std::vector<Entry> table(code_limit);
    std::vector<std::uint8_t> string(code_limit);
    const int clear = 1 << code_size;
    const int end = clear + 1;
    for (int i = 0; i < clear; ++i)
        table[static_cast<std::size_t>(i)] = {0, 1, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)};

    CodeStream codes(bytes, at);
    FrameCursor cursor(width, height, (flags & 0x40) != 0);
    long long remaining = static_cast<long long>(width) * height;
    // Every code but a clear gives a pixel at least, and an encoder clears
    // the table at most once between two such codes: more codes than that,
    // with room for a few more clears, are a stream that gives nothing.
    long long codes_left = remaining * 2 + code_limit;
    int code_width = code_size + 1;
    int next = clear + 2;
    int previous = -1;
    while (remaining > 0) {
        int code = 0;
        // Data that end before the frame is full are a cut file.
        if (!codes.read(code_width, code) || code == end || --codes_left < 0)
            return ImageFileError::damaged;
        if (code == clear) {
            code_width = code_size + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code > next || (previous < 0 && code >= clear))
            return ImageFileError::damaged;
        // Each code after the first defines the next entry: the previous
        // string and the first pixel of this one (of the previous one
        // when this code is the entry being defined).
        if (previous >= 0 && next < code_limit) {
            const Entry& before = table[static_cast<std::size_t>(previous)];
            const std::uint8_t first = code < next ? table[static_cast<std::size_t>(code)].first : before.first;
            table[static_cast<std::size_t>(next)] = {static_cast<std::uint16_t>(previous),
                                                     static_cast<std::uint16_t>(before.length + 1), first, before.first};
            ++next;
            if (next == 1 << code_width && code_width < 12)
                ++code_width;
        }
        previous = code;
        // The string, spelt backwards from its last pixel.
        const std::size_t length = table[static_cast<std::size_t>(code)].length;
        std::size_t link = static_cast<std::size_t>(code);
        for (std::size_t i = length; i-- > 0;) {
            string[i] = table[link].suffix;
            link = table[link].prefix;
        }
        const std::size_t used = static_cast<long long>(length) < remaining ? length : static_cast<std::size_t>(remaining);
        for (std::size_t i = 0; i < used; ++i, cursor.advance()) {
            const std::uint8_t index = string[i];
            if (index == transparent)
                continue;
            if (index >= entries)
                return ImageFileError::damaged;
            out.pixels[static_cast<std::size_t>(top + cursor.y()) * w + static_cast<std::size_t>(left + cursor.x())] =
                palette[index];
        }
        remaining -= static_cast<long long>(used);
    }
    if (!codes.skip_rest())
        return ImageFileError::damaged;
    out.width = static_cast<int>(screen_width);
    out.height = static_cast<int>(screen_height);
    return ImageFileError::none;
}

} // namespace plotshow::platform::detail
