// BMP files, read here rather than through stb_image, whose decoder reads
// a palette entry the file never gave (its palette array is not set past
// the entries read) and refuses rows stored top first. Every field that
// places or sizes something is checked against the file before use, and
// every pixel comes from the file.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image_decoders.h"

namespace plotshow::platform::detail {
namespace {

std::uint32_t little_endian(std::span<const std::uint8_t> bytes, std::size_t at, int count)
{
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = v << 8 | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

// One component of a packed pixel: the bits of a contiguous mask, widened
// to 8 by repeating them (5 bits abcde give abcdeabc), so that the lowest
// and highest values give 0 and 255. Of a mask wider than 8 bits only the
// top 8 count.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    static bool make(std::uint32_t mask, Channel& out)
    {
        out = Channel{};
        if (mask == 0)
            return true;
        out.mask = mask;
        out.shift = std::countr_zero(mask);
        const std::uint32_t run = mask >> out.shift;
        if ((run & (run + 1)) != 0)
            return false; // not contiguous
        out.bits = std::popcount(run);
        return true;
    }
    std::uint32_t operator()(std::uint32_t v) const
    {
        if (bits == 0)
            return 0;
        std::uint32_t value = (v & mask) >> shift;
        if (bits >= 8)
            return value >> (bits - 8);
        std::uint32_t wide = 0;
        for (int filled = 0; filled < 8; filled += bits)
            wide = wide << bits | value;
        return wide >> (wide_bits(bits) - 8);
    }
    // Bits held after repeating a field of n bits until 8 are filled.
    static constexpr int wide_bits(int n) { return (8 + n - 1) / n * n; }
};

} // namespace

ImageFileError decode_bmp(std::span<const std::uint8_t> bytes, long long pixel_limit, RgbImage& out)
{
    if (bytes.size() < 18)
        return ImageFileError::damaged;
    const std::uint32_t offset = little_endian(bytes, 10, 4);
    const std::uint32_t header = little_endian(bytes, 14, 4);
    if (header != 12 && header != 40 && header != 52 && header != 56 && header != 108 && header != 124)
        return ImageFileError::damaged;
    if (bytes.size() < 14 + std::size_t{header})
        return ImageFileError::damaged;
    // The old OS/2 header has 16-bit sizes and 3-byte palette entries.
    const bool core = header == 12;
    const auto signed32 = [&](std::size_t at) { return static_cast<long long>(static_cast<std::int32_t>(little_endian(bytes, at, 4))); };
    const long long width = core ? static_cast<long long>(little_endian(bytes, 18, 2)) : signed32(18);
    const long long height = core ? static_cast<long long>(little_endian(bytes, 20, 2)) : signed32(22);
    const std::uint32_t planes = little_endian(bytes, core ? 22 : 26, 2);
    const std::uint32_t bits = little_endian(bytes, core ? 24 : 28, 2);
    const std::uint32_t compression = core ? 0 : little_endian(bytes, 30, 4);
    const std::uint32_t colours_used = core ? 0 : little_endian(bytes, 46, 4);
    const bool top_first = height < 0;
    const long long rows = top_first ? -height : height;
    const ImageFileError admitted = admit_image_size(width, rows, pixel_limit);
    if (admitted != ImageFileError::none)
        return admitted;
    if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return ImageFileError::damaged;
    // Only the uncompressed kinds: plain, and masks for 16 or 32 bits.
    const bool masked = compression == 3;
    if (compression != 0 && !(masked && (bits == 16 || bits == 32)))
        return ImageFileError::damaged;

    // The masks follow a 40-byte header, and lie inside a longer one.
    std::size_t table = 14 + std::size_t{header};
    std::uint32_t masks[4] = {0, 0, 0, 0};
    bool alpha_may_be_absent = false;
    if (masked) {
        if (header == 40) {
            if (bytes.size() < table + 12)
                return ImageFileError::damaged;
            for (std::size_t i = 0; i < 3; ++i)
                masks[i] = little_endian(bytes, table + 4 * i, 4);
            table += 12;
        } else {
            for (std::size_t i = 0; i < (header >= 56 ? 4u : 3u); ++i)
                masks[i] = little_endian(bytes, 54 + 4 * i, 4);
        }
    } else if (bits == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bits == 32) {
        // The top byte is alpha, unless no pixel sets it: writers that
        // leave it unused write zeros there.
        masks[0] = 0xFF0000;
        masks[1] = 0xFF00;
        masks[2] = 0xFF;
        masks[3] = 0xFF000000;
        alpha_may_be_absent = true;
    }
    Channel channels[4];
    for (std::size_t i = 0; i < 4; ++i)
        if (!Channel::make(masks[i], channels[i]) || (i < 3 && bits >= 16 && bits != 24 && masks[i] == 0))
            return ImageFileError::damaged;

    // The pixels start at the offset, after the header, the masks and the
    // palette, and hold every row.
    if (offset < table)
        return ImageFileError::damaged;
    const auto stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    if (bytes.size() < offset || (bytes.size() - offset) / stride < static_cast<std::size_t>(rows))
        return ImageFileError::damaged;

    // The palette: the entries between the header and the pixels, at most
    // the number the header names (all that the depth reaches when it names
    // none). A pixel naming an entry past them refuses the file.
    std::uint32_t palette[256] = {};
    std::size_t entries = 0;
    if (bits <= 8) {
        const std::size_t entry = core ? 3 : 4;
        entries = std::size_t{1} << bits;
        if (colours_used != 0 && colours_used < entries)
            entries = colours_used;
        if ((offset - table) / entry < entries)
            entries = (offset - table) / entry;
        for (std::size_t i = 0; i < entries; ++i) {
            const std::size_t at = table + i * entry;
            palette[i] = std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 1]} << 8 | bytes[at];
        }
    }

    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(rows);
    out.pixels.assign(w * h, 0);
    std::vector<std::uint8_t> alpha;
    bool any_alpha = false;
    if (channels[3].mask != 0)
        alpha.assign(w * h, 0);
    for (std::size_t r = 0; r < h; ++r) {
        const std::uint8_t* from = bytes.data() + offset + r * stride;
        const std::size_t y = top_first ? r : h - 1 - r;
        std::uint32_t* to = out.pixels.data() + y * w;
        if (bits <= 8) {
            const std::uint32_t per_byte = 8 / bits;
            const std::uint32_t index_mask = (1u << bits) - 1;
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint32_t shift = (per_byte - 1 - static_cast<std::uint32_t>(x % per_byte)) * bits;
                const std::uint32_t index = from[x / per_byte] >> shift & index_mask;
                if (index >= entries)
                    return ImageFileError::damaged;
                to[x] = palette[index];
            }
        } else if (bits == 24) {
            for (std::size_t x = 0; x < w; ++x, from += 3)
                to[x] = std::uint32_t{from[2]} << 16 | std::uint32_t{from[1]} << 8 | from[0];
        } else {
            const int size = bits == 16 ? 2 : 4;
            for (std::size_t x = 0; x < w; ++x, from += size) {
                std::uint32_t v = from[0] | std::uint32_t{from[1]} << 8;
                if (size == 4)
                    v |= std::uint32_t{from[2]} << 16 | std::uint32_t{from[3]} << 24;
                to[x] = channels[0](v) << 16 | channels[1](v) << 8 | channels[2](v);
                if (!alpha.empty()) {
                    const std::uint32_t a = channels[3](v);
                    alpha[y * w + x] = static_cast<std::uint8_t>(a);
                    any_alpha = any_alpha || a != 0;
                }
            }
        }
    }
    // Transparency is laid over black, as for every other format.
    if (!alpha.empty() && (any_alpha || !alpha_may_be_absent)) {
        for (std::size_t i = 0; i < w * h; ++i) {
            const std::uint32_t a = alpha[i];
            const std::uint32_t p = out.pixels[i];
            const auto over_black = [a](std::uint32_t v) { return (v * a + 127u) / 255u; };
            out.pixels[i] = over_black(p >> 16) << 16 | over_black(p >> 8 & 0xFF) << 8 | over_black(p & 0xFF);
        }
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(rows);
    return ImageFileError::none;
}

} // namespace plotshow::platform::detail
