#include "images.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace plotshow::platform {
namespace {

void put_u32(unsigned char* out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t get_u32(const unsigned char* in)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}

constexpr unsigned char image_marker[3] = {'I', 'M', 'G'};
constexpr unsigned char bytes_per_pixel = 1;

bool pixel_bytes_fit(unsigned long long width, unsigned long long height)
{
    return width > 0 && height > 0 && width <= (UINT_MAX - image_header_bytes) / height;
}

// One row of count pixels combined into out. Each operation is its own
// loop without a branch, which the compiler turns into vector code.
template <ImageOp Op>
void combine_row(std::uint8_t* out, const unsigned char* in, std::size_t count, std::uint8_t mask)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto p = static_cast<std::uint8_t>(in[i]);
        std::uint8_t v = 0;
        if constexpr (Op == ImageOp::copy)
            v = p;
        else if constexpr (Op == ImageOp::exclusive_or)
            v = static_cast<std::uint8_t>(out[i] ^ p);
        else if constexpr (Op == ImageOp::inclusive_or)
            v = static_cast<std::uint8_t>(out[i] | p);
        else if constexpr (Op == ImageOp::and_)
            v = static_cast<std::uint8_t>(out[i] & p);
        else
            v = static_cast<std::uint8_t>(~p);
        out[i] = static_cast<std::uint8_t>(v & mask);
    }
}

template <ImageOp Op>
void combine_rows(GraphicsState& s, const unsigned char* first, std::size_t stride, long long y0, long long y1,
                  long long x0, std::size_t count)
{
    const auto mask = static_cast<std::uint8_t>(s.max_color());
    for (long long y = y0; y <= y1; ++y, first += stride)
        combine_row<Op>(s.screen.row(static_cast<int>(y)) + x0, first, count, mask);
}

} // namespace

bool image_bytes(long long left, long long top, long long right, long long bottom, unsigned& bytes)
{
    const auto width = static_cast<unsigned long long>(right >= left ? right - left : left - right) + 1;
    const auto height = static_cast<unsigned long long>(bottom >= top ? bottom - top : top - bottom) + 1;
    if (!pixel_bytes_fit(width, height))
        return false;
    bytes = static_cast<unsigned>(width * height) + image_header_bytes;
    return true;
}

void store_image(const GraphicsState& s, long long left, long long top, long long right, long long bottom,
                 unsigned char* out)
{
    const auto width = static_cast<std::uint32_t>(right - left + 1);
    const auto height = static_cast<std::uint32_t>(bottom - top + 1);
    std::memcpy(out, image_marker, 3);
    out[3] = bytes_per_pixel;
    put_u32(out + 4, width);
    put_u32(out + 8, height);
    put_u32(out + 12, image_check(width, height));
    out += image_header_bytes;
    // The columns that lie on the screen, the same for every row.
    const long long on_left = std::max<long long>(left, 0);
    const long long on_right = std::min<long long>(right, s.screen.width - 1);
    for (long long y = top; y <= bottom; ++y, out += width) {
        if (y < 0 || y >= s.screen.height || on_left > on_right) {
            std::memset(out, 0, width);
            continue;
        }
        const auto before = static_cast<std::size_t>(on_left - left);
        const auto inside = static_cast<std::size_t>(on_right - on_left + 1);
        std::memset(out, 0, before);
        std::memcpy(out + before, s.screen.row(static_cast<int>(y)) + on_left, inside);
        std::memset(out + before + inside, 0, width - before - inside);
    }
}

bool read_image_header(const unsigned char* image, std::uint32_t& width, std::uint32_t& height)
{
    if (std::memcmp(image, image_marker, 3) != 0 || image[3] != bytes_per_pixel)
        return false;
    width = get_u32(image + 4);
    height = get_u32(image + 8);
    return get_u32(image + 12) == image_check(width, height) && pixel_bytes_fit(width, height);
}

void draw_image(GraphicsState& s, const ClipRect& clip, long long x, long long y, const unsigned char* image,
                ImageOp op)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!read_image_header(image, width, height))
        return;
    const long long x0 = std::max<long long>(x, clip.x0);
    const long long x1 = std::min<long long>(x + width - 1, clip.x1);
    const long long y0 = std::max<long long>(y, clip.y0);
    const long long y1 = std::min<long long>(y + height - 1, clip.y1);
    if (x0 > x1 || y0 > y1)
        return;
    const unsigned char* first = image + image_header_bytes +
                                 static_cast<std::size_t>(y0 - y) * width + static_cast<std::size_t>(x0 - x);
    const auto count = static_cast<std::size_t>(x1 - x0 + 1);
    switch (op) {
    case ImageOp::copy: combine_rows<ImageOp::copy>(s, first, width, y0, y1, x0, count); break;
    case ImageOp::exclusive_or: combine_rows<ImageOp::exclusive_or>(s, first, width, y0, y1, x0, count); break;
    case ImageOp::inclusive_or: combine_rows<ImageOp::inclusive_or>(s, first, width, y0, y1, x0, count); break;
    case ImageOp::and_: combine_rows<ImageOp::and_>(s, first, width, y0, y1, x0, count); break;
    case ImageOp::inverse_copy: combine_rows<ImageOp::inverse_copy>(s, first, width, y0, y1, x0, count); break;
    }
}

} // namespace plotshow::platform
