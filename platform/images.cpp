/*
 * Saves rectangles of the screen into byte blocks supplied by the caller and draws such blocks
 * back, combined with the pixels already there. A block is a header (marker, pixel size, width,
 * height, check word) followed by unpadded rows, top to bottom. A caller sizes the block with
 * image_bytes, fills it with store_image and passes it to draw_image, which checks the header
 * before it touches a pixel. The session's rgb_pixels selects 1-byte or 4-byte pixels, so a block
 * stored in one mode is refused in the other.
 */
#include "images.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "rgb_colours.h"

namespace plotshow::platform {
namespace {

// Least significant byte first whatever the machine: 320 (0x140) is written as 40 01 00 00 in
// hexadecimal.
void put_u32(unsigned char* out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Goes byte by byte, so in needs no alignment. The cast before the shift keeps a byte of 0x80 or
// more out of the sign bit of an int.
std::uint32_t get_u32(const unsigned char* in)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}

constexpr unsigned char image_marker[3] = {'I', 'M', 'G'};

bool pixel_bytes_fit(unsigned long long width, unsigned long long height, unsigned pixel_bytes)
{
    // Dividing the room left after the header avoids a product that could overflow. The zero tests
    // come first because height is a divisor. With 4-byte pixels and a 32-bit unsigned, 40000 x
    // 40000 is refused: about 1073741820 pixels fit, which over 40000 rows allows a width of only
    // 26843.
    return width > 0 && height > 0 && width <= (UINT_MAX - image_header_bytes) / pixel_bytes / height;
}

// Image pixels are stored least significant byte first on every machine:
// on the usual little-endian ones a row is one copy.
constexpr bool native_order = std::endian::native == std::endian::little;

template <typename Pixel>
Pixel load_pixel(const unsigned char* in)
{
    if constexpr (sizeof(Pixel) == 1 || native_order) {
        Pixel p;
        // Copied rather than read through a Pixel pointer, since the caller's block may not be
        // aligned for Pixel.
        std::memcpy(&p, in, sizeof(Pixel));
        return p;
    } else {
        return static_cast<Pixel>(get_u32(in));
    }
}

template <typename Pixel>
void store_pixels(unsigned char* out, const Pixel* in, std::size_t count)
{
    if constexpr (sizeof(Pixel) == 1 || native_order) {
        std::memcpy(out, in, count * sizeof(Pixel));
    } else {
        for (std::size_t i = 0; i < count; ++i)
            put_u32(out + 4 * i, in[i]);
    }
}

// One row of count pixels combined into out. Each operation on colour
// numbers is its own loop without a branch, which the compiler turns into
// vector code; RGB pixels combine as combine_rgb_pixels says.
template <ImageOp Op, typename Pixel>
void combine_row(Pixel* out, const unsigned char* in, std::size_t count, Pixel mask)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel p = load_pixel<Pixel>(in + i * sizeof(Pixel));
        if constexpr (sizeof(Pixel) == 1) {
            Pixel v = 0;
            if constexpr (Op == ImageOp::copy)
                v = p;
            else if constexpr (Op == ImageOp::exclusive_or)
                v = static_cast<Pixel>(out[i] ^ p);
            else if constexpr (Op == ImageOp::inclusive_or)
                v = static_cast<Pixel>(out[i] | p);
            else if constexpr (Op == ImageOp::and_)
                v = static_cast<Pixel>(out[i] & p);
            else
                v = static_cast<Pixel>(~p);
            // The mask drops the high bits that an inversion sets: with mask 15, colour 5 inverts
            // to 250 and is stored as 10.
            out[i] = static_cast<Pixel>(v & mask);
        } else if constexpr (Op == ImageOp::copy) {
            // The whole word is taken, top byte included, which is why draw_image scans for top
            // bits before a copy.
            out[i] = p;
        } else if constexpr (Op == ImageOp::exclusive_or) {
            out[i] = exclusive_or_pixel(out[i], p);
        } else if constexpr (Op == ImageOp::inclusive_or) {
            out[i] = combine_rgb_pixels(out[i], p, [](std::uint32_t a, std::uint32_t b) { return a | b; });
        } else if constexpr (Op == ImageOp::and_) {
            out[i] = combine_rgb_pixels(out[i], p, [](std::uint32_t a, std::uint32_t b) { return a & b; });
        } else {
            // The image's pixel is passed twice, so the old screen pixel has no part in the
            // result.
            out[i] = combine_rgb_pixels(p, p, [](std::uint32_t, std::uint32_t b) { return ~b; });
        }
    }
}

// Colour numbers are masked to the mode's colours.
template <ImageOp Op, typename Pixel>
void combine_rows(const GraphicsState& s, BasicFramebuffer<Pixel>& screen, const unsigned char* first,
                  std::size_t stride, long long y0, long long y1, long long x0, std::size_t count)
{
    // Using the highest colour number as a mask relies on its being one less than a power of two.
    // combine_row ignores the mask for RGB pixels.
    const auto mask = sizeof(Pixel) == 1 ? static_cast<Pixel>(s.max_color()) : static_cast<Pixel>(0xFFFFFFFFu);
    for (long long y = y0; y <= y1; ++y, first += stride)
        combine_row<Op>(screen.row(static_cast<int>(y)) + x0, first, count, mask);
}

template <typename Pixel>
void store_rows(const BasicFramebuffer<Pixel>& screen, long long left, long long top, long long right,
                long long bottom, unsigned char* out)
{
    const auto width = static_cast<std::size_t>(right - left + 1);
    const std::size_t row_bytes = width * sizeof(Pixel);
    // The columns that lie on the screen, the same for every row.
    const long long on_left = std::max<long long>(left, 0);
    const long long on_right = std::min<long long>(right, screen.width - 1);
    // Parts off the screen are stored as zeros, so every byte of the block is set and its size
    // does not depend on where the rectangle lies.
    for (long long y = top; y <= bottom; ++y, out += row_bytes) {
        // This test must precede the subtraction below, which would wrap to a huge count for a
        // rectangle wholly beside the screen.
        if (y < 0 || y >= screen.height || on_left > on_right) {
            std::memset(out, 0, row_bytes);
            continue;
        }
        // For left = -2 and right = 3 on a wider screen, before is 2, inside is 4 and nothing
        // remains to clear on the right.
        const auto before = static_cast<std::size_t>(on_left - left);
        const auto inside = static_cast<std::size_t>(on_right - on_left + 1);
        std::memset(out, 0, before * sizeof(Pixel));
        store_pixels(out + before * sizeof(Pixel), screen.row(static_cast<int>(y)) + on_left, inside);
        std::memset(out + (before + inside) * sizeof(Pixel), 0, (width - before - inside) * sizeof(Pixel));
    }
}

// Whether any of rows rows of count RGB pixels has its top bit set.
bool any_top_bit(const unsigned char* first, std::size_t stride, long long rows, std::size_t count)
{
    for (long long y = 0; y < rows; ++y, first += stride)
        for (std::size_t i = 0; i < count; ++i)
            if ((first[4 * i + 3] & 0x80u) != 0)
                return true;
    return false;
}

} // namespace

// Must agree with the pixel type that with_screen supplies, because the header records this size
// while store_rows writes sizeof(Pixel) for each pixel.
unsigned image_pixel_bytes(const GraphicsState& s) { return s.rgb_pixels ? 4 : 1; }

bool image_bytes(long long left, long long top, long long right, long long bottom, unsigned pixel_bytes,
                 unsigned& bytes)
{
    // Corners are inclusive and may come in either order: 10 and 3 give a width of 8.
    const auto width = static_cast<unsigned long long>(right >= left ? right - left : left - right) + 1;
    const auto height = static_cast<unsigned long long>(bottom >= top ? bottom - top : top - bottom) + 1;
    // On failure bytes is left as it was; on success the product below fits an unsigned.
    if (!pixel_bytes_fit(width, height, pixel_bytes))
        return false;
    bytes = static_cast<unsigned>(width * height * pixel_bytes) + image_header_bytes;
    return true;
}

void store_image(const GraphicsState& s, long long left, long long top, long long right, long long bottom,
                 unsigned char* out)
{
    // Needs left <= right and top <= bottom, unlike image_bytes, and room in out for the size that
    // image_bytes gives.
    const auto width = static_cast<std::uint32_t>(right - left + 1);
    const auto height = static_cast<std::uint32_t>(bottom - top + 1);
    std::memcpy(out, image_marker, 3);
    out[3] = static_cast<unsigned char>(image_pixel_bytes(s));
    put_u32(out + 4, width);
    put_u32(out + 8, height);
    put_u32(out + 12, image_check(width, height));
    with_screen(s, [&](const auto& screen) { store_rows(screen, left, top, right, bottom, out + image_header_bytes); });
}

bool read_image_header(const GraphicsState& s, const unsigned char* image, std::uint32_t& width,
                       std::uint32_t& height)
{
    const unsigned pixel_bytes = image_pixel_bytes(s);
    if (std::memcmp(image, image_marker, 3) != 0 || image[3] != pixel_bytes)
        return false;
    // Both outputs are written before the check word is tested, so they mean something only when
    // the result is true. The block's length is not known here: the caller must supply as many
    // bytes as the header declares.
    width = get_u32(image + 4);
    height = get_u32(image + 8);
    return get_u32(image + 12) == image_check(width, height) && pixel_bytes_fit(width, height, pixel_bytes);
}

void draw_image(GraphicsState& s, const ClipRect& clip, long long x, long long y, const unsigned char* image,
                ImageOp op)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!read_image_header(s, image, width, height))
        return;
    const long long x0 = std::max<long long>(x, clip.x0);
    // The sum is made in long long, so a large width cannot wrap.
    const long long x1 = std::min<long long>(x + width - 1, clip.x1);
    const long long y0 = std::max<long long>(y, clip.y0);
    const long long y1 = std::min<long long>(y + height - 1, clip.y1);
    if (x0 > x1 || y0 > y1)
        return;
    const std::size_t pixel_bytes = image_pixel_bytes(s);
    const std::size_t stride = width * pixel_bytes;
    // Skips the rows and columns cut off by the clip rectangle. An image 20 wide at x = -5, with
    // the clip starting at 0, begins 5 pixels into its row and shows 15. The stride stays that of
    // the full row.
    const unsigned char* first = image + image_header_bytes + static_cast<std::size_t>(y0 - y) * stride +
                                 static_cast<std::size_t>(x0 - x) * pixel_bytes;
    const auto count = static_cast<std::size_t>(x1 - x0 + 1);
    // Only a copy can bring in a top byte that no drawing gives.
    if (s.rgb_pixels && op == ImageOp::copy && !s.rgb_top_bit_pixels)
        s.rgb_top_bit_pixels = any_top_bit(first, stride, y1 - y0 + 1, count);
    with_screen(s, [&](auto& screen) {
        // Choosing the operation once here makes it a template argument, so the loops over pixels
        // carry no such choice.
        switch (op) {
        case ImageOp::copy: combine_rows<ImageOp::copy>(s, screen, first, stride, y0, y1, x0, count); break;
        case ImageOp::exclusive_or:
            combine_rows<ImageOp::exclusive_or>(s, screen, first, stride, y0, y1, x0, count);
            break;
        case ImageOp::inclusive_or:
            combine_rows<ImageOp::inclusive_or>(s, screen, first, stride, y0, y1, x0, count);
            break;
        case ImageOp::and_: combine_rows<ImageOp::and_>(s, screen, first, stride, y0, y1, x0, count); break;
        case ImageOp::inverse_copy:
            combine_rows<ImageOp::inverse_copy>(s, screen, first, stride, y0, y1, x0, count);
            break;
        }
    });
}

} // namespace plotshow::platform
