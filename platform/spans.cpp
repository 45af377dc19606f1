#include "spans.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "pixel_lanes.h"
#include "row_stores.h"

namespace plotshow::platform {
namespace {

// Cuts [x0, x1] of row y to the clip; false when nothing is left.
bool clip_run(const ClipRect& clip, long long y, long long& x0, long long& x1)
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y < clip.y0 || y > clip.y1)
        return false;
    x0 = std::max<long long>(x0, clip.x0);
    x1 = std::min<long long>(x1, clip.x1);
    return x0 <= x1;
}

// Cuts rows [y0, y1] and columns [x0, x1] to the clip; false when nothing
// is left.
bool clip_rect_to(const ClipRect& clip, long long& y0, long long& y1, long long& x0, long long& x1)
{
    if (y0 > y1)
        std::swap(y0, y1);
    y0 = std::max<long long>(y0, clip.y0);
    y1 = std::min<long long>(y1, clip.y1);
    return y0 <= y1 && clip_run(clip, y0, x0, x1);
}

// One pattern row's 8 pixels (set bits the fill colour, clear bits the
// background), five times over, so that 32 pixels read from the run's
// phase (x0 mod 8) onward are the pattern as seen from any multiple of 8
// pixels after x0: a run is written 32 pixels at a time.
template <typename Pixel>
class PatternLane {
public:
    PatternLane() = default;
    PatternLane(std::uint8_t bits, Pixel color, Pixel background)
    {
        if constexpr (sizeof(Pixel) == 1) {
            // Background 0 on indexed screens: the lane is a mask of the colour.
            const std::uint64_t lane = lane_masks[bits] & color_lane(color);
            for (std::size_t i = 0; i < pixels_.size(); i += 8)
                std::memcpy(pixels_.data() + i, &lane, 8);
            static_cast<void>(background);
        } else {
            for (std::size_t i = 0; i < pixels_.size(); ++i)
                pixels_[i] = (bits & (0x80u >> (i & 7))) != 0 ? color : background;
        }
    }

    void write(Pixel* out, std::size_t count, long long x0) const
    {
        const Pixel* from = pixels_.data() + (x0 & 7);
        for (; count >= 32; count -= 32, out += 32)
            std::memcpy(out, from, 32 * sizeof(Pixel));
        std::memcpy(out, from, count * sizeof(Pixel));
    }

private:
    std::array<Pixel, 40> pixels_{};
};

bool uniform_row(std::uint8_t bits) { return bits == 0xFF || bits == 0x00; }

// A lane of 8 one-byte pixels (byte i the pixel of every column 8k + i)
// as seen from column x: byte j of the result is the pixel of column x + j.
inline std::uint64_t lane_from(std::uint64_t lane, long long x)
{
    const auto shift = static_cast<unsigned>(x & 7) * 8u;
    // Memory order is byte order: column x + j is byte j counted from the
    // lowest address, which is the low end of the word on little-endian
    // machines and the high end on big-endian ones. The masked counts make a
    // shift of 0 well defined; the compiler makes one rotation of it.
    if constexpr (std::endian::native == std::endian::little)
        return (lane >> shift) | (lane << ((64u - shift) & 63u));
    else
        return (lane << shift) | (lane >> ((64u - shift) & 63u));
}

// count one-byte pixels from out, byte j of the run being byte j % 8 of
// lane: 32 bytes at a time (the compiler's vector stores), whole words,
// then the last 8 bytes again as one overlapping word (or, for a run
// under 8, 4, 2 and 1 of its bytes). A span is a few stores instead of
// building a lane in memory and copying it out with a call.
inline void write_lane(std::uint8_t* out, std::size_t count, std::uint64_t lane)
{
    if (count >= 8) {
        const std::array<std::uint64_t, 4> block{lane, lane, lane, lane};
        std::size_t done = 0;
        for (; done + 32 <= count; done += 32)
            std::memcpy(out + done, block.data(), 32);
        for (; done + 8 <= count; done += 8)
            std::memcpy(out + done, &lane, 8);
        if (done < count) {
            const std::uint64_t last = lane_from(lane, static_cast<long long>(count - 8));
            std::memcpy(out + count - 8, &last, 8);
        }
        return;
    }
    const auto bytes = std::bit_cast<std::array<std::uint8_t, 8>>(lane);
    std::size_t done = 0;
    if ((count & 4) != 0) {
        std::memcpy(out, bytes.data(), 4);
        done = 4;
    }
    if ((count & 2) != 0) {
        std::memcpy(out + done, bytes.data() + done, 2);
        done += 2;
    }
    if ((count & 1) != 0)
        out[done] = bytes[done];
}

// A pattern row of one-byte pixels (background 0) as seen from column x.
inline std::uint64_t pattern_lane(std::uint8_t bits, std::uint8_t color, long long x)
{
    return lane_from(lane_masks[bits] & color_lane(color), x);
}

// count pixels from column x0 of a row in one pattern row: set bits the
// fill colour, clear bits the background.
template <typename Pixel>
void write_pattern_row(Pixel* out, std::size_t count, long long x0, std::uint8_t bits, Pixel color, Pixel background)
{
    if (uniform_row(bits))
        fill_pixels(out, bits == 0xFF ? color : background, count);
    else if constexpr (sizeof(Pixel) == 1)
        write_lane(out, count, pattern_lane(bits, color, x0));
    else
        PatternLane<Pixel>(bits, color, background).write(out, count, x0);
}

// write_pattern_row for wide pixels, kept out of the span's code: its lane
// in memory would otherwise make every span, the one-byte ones too, set
// up a stack frame and save registers.
template <typename Pixel>
[[gnu::noinline]] void write_wide_pattern_row(Pixel* out, std::size_t count, long long x0, std::uint8_t bits,
                                              Pixel color, Pixel background)
{
    write_pattern_row(out, count, x0, bits, color, background);
}

// Rows y0 to y1, columns x0 to x1, already clipped, in one value.
template <typename Pixel>
void write_solid_block(BasicFramebuffer<Pixel>& screen, long long y0, long long y1, long long x0, long long x1,
                       Pixel value)
{
    const auto count = static_cast<std::size_t>(x1 - x0 + 1);
    const auto stride = static_cast<std::size_t>(screen.width);
    Pixel* out = screen.row(static_cast<int>(y0)) + x0;
    // Whole screen rows lie end to end in memory: one write covers them.
    if (count == stride) {
        fill_pixels(out, value, count * static_cast<std::size_t>(y1 - y0 + 1));
        return;
    }
    // A column (a vertical line) is one store per row, four rows a step.
    if (count == 1) {
        auto rows = static_cast<std::size_t>(y1 - y0 + 1);
        for (; rows >= 4; rows -= 4, out += 4 * stride) {
            out[0] = value;
            out[stride] = value;
            out[2 * stride] = value;
            out[3 * stride] = value;
        }
        for (; rows > 0; --rows, out += stride)
            *out = value;
        return;
    }
    if constexpr (sizeof(Pixel) == 1)
        write_solid_rows(out, stride, static_cast<std::size_t>(y1 - y0 + 1), count, value);
    else
        for (long long y = y0; y <= y1; ++y, out += stride)
            fill_pixels(out, value, count);
}

// Whole screen rows lie end to end in memory, so a block of them in a
// pattern repeats every 8 rows: with the first period written, the block
// is completed by copies of the block's start, which double the written
// part up to two periods and then repeat those two. The copies are few
// and long (the C library's copy writes them in long strings of whole
// cache lines, as a large memset does; a copy or store per row is a third
// slower on the machines measured), and their source, 10 KB on a 640-pixel
// screen, stays in the first-level cache: 2 to 12% faster than doubling
// all the way, whose later copies read back from the second level.
template <typename Pixel>
void copy_period_forward(Pixel* block, std::size_t period, std::size_t length)
{
    const std::size_t source_most = 2 * period;
    for (std::size_t done = std::min(period, length); done < length;) {
        const std::size_t count = std::min({done, length - done, source_most});
        std::memcpy(block + done, block, count * sizeof(Pixel));
        done += count;
    }
}

template <typename Pixel>
void write_pattern_block(BasicFramebuffer<Pixel>& screen, const std::uint8_t* rows, long long y0, long long y1,
                         long long x0, long long x1, Pixel color, Pixel background)
{
    const auto count = static_cast<std::size_t>(x1 - x0 + 1);
    const bool uniform = std::all_of(rows, rows + 8, [&](std::uint8_t bits) { return bits == rows[0]; });
    if (uniform && uniform_row(rows[0])) {
        write_solid_block(screen, y0, y1, x0, x1, rows[0] == 0xFF ? color : background);
        return;
    }
    if constexpr (sizeof(Pixel) > 1) {
        // Wide pixels: each row is written from its pattern row's lane,
        // which stays in the first-level cache, instead of being read back
        // from the screen.
        std::array<PatternLane<Pixel>, 8> lanes{};
        for (std::size_t r = 0; r < 8; ++r)
            lanes[r] = PatternLane<Pixel>(rows[r], color, background);
        for (long long y = y0; y <= y1; ++y)
            lanes[static_cast<std::size_t>(y & 7)].write(screen.row(static_cast<int>(y)) + x0, count, x0);
    } else {
        // The first 8 rows take the pattern's 8 rows; every later row is
        // the same as the one 8 rows above it, and is copied from there.
        const long long patterned_end = std::min(y1, y0 + 7);
        for (long long y = y0; y <= patterned_end; ++y)
            write_pattern_row(screen.row(static_cast<int>(y)) + x0, count, x0, rows[y & 7], color, background);
        if (count == static_cast<std::size_t>(screen.width)) {
            copy_period_forward(screen.row(static_cast<int>(y0)), 8 * count,
                                count * static_cast<std::size_t>(y1 - y0 + 1));
            return;
        }
        if (y1 >= y0 + 8) {
            const auto stride = static_cast<std::size_t>(screen.width);
            copy_rows(screen.row(static_cast<int>(y0 + 8)) + x0, stride, static_cast<std::size_t>(y1 - y0 - 7), count,
                      8 * stride);
        }
    }
}

} // namespace

void solid_span(GraphicsState& s, const ClipRect& clip, long long y, long long x0, long long x1, int color)
{
    if (!clip_run(clip, y, x0, x1))
        return;
    with_screen(s, [&](auto& screen) {
        using Pixel = pixel_of<decltype(screen)>;
        fill_pixels(screen.row(static_cast<int>(y)) + x0, static_cast<Pixel>(color),
                    static_cast<std::size_t>(x1 - x0 + 1));
    });
}

void solid_rect(GraphicsState& s, const ClipRect& clip, long long y0, long long y1, long long x0, long long x1,
                int color)
{
    if (!clip_rect_to(clip, y0, y1, x0, x1))
        return;
    with_screen(s, [&](auto& screen) {
        using Pixel = pixel_of<decltype(screen)>;
        write_solid_block(screen, y0, y1, x0, x1, static_cast<Pixel>(color));
    });
}

void fill_span(GraphicsState& s, const ClipRect& clip, long long y, long long x0, long long x1)
{
    if (!clip_run(clip, y, x0, x1))
        return;
    const std::uint8_t bits = fill_pattern_rows(s)[y & 7];
    with_screen(s, [&](auto& screen) {
        using Pixel = pixel_of<decltype(screen)>;
        Pixel* const out = screen.row(static_cast<int>(y)) + x0;
        const auto count = static_cast<std::size_t>(x1 - x0 + 1);
        const auto color = static_cast<Pixel>(s.fill.color);
        const auto background = static_cast<Pixel>(s.background_pixel);
        if constexpr (sizeof(Pixel) == 1)
            write_pattern_row(out, count, x0, bits, color, background);
        else
            write_wide_pattern_row(out, count, x0, bits, color, background);
    });
}

void fill_rect(GraphicsState& s, const ClipRect& clip, long long y0, long long y1, long long x0, long long x1)
{
    if (!clip_rect_to(clip, y0, y1, x0, x1))
        return;
    const std::uint8_t* rows = fill_pattern_rows(s);
    with_screen(s, [&](auto& screen) {
        using Pixel = pixel_of<decltype(screen)>;
        write_pattern_block(screen, rows, y0, y1, x0, x1, static_cast<Pixel>(s.fill.color),
                            static_cast<Pixel>(s.background_pixel));
    });
}

void plot_pixel(GraphicsState& s, const ClipRect& clip, long long x, long long y, int color)
{
    if (x < clip.x0 || x > clip.x1 || y < clip.y0 || y > clip.y1)
        return;
    with_screen(s, [&](auto& screen) {
        using Pixel = pixel_of<decltype(screen)>;
        screen.row(static_cast<int>(y))[x] = static_cast<Pixel>(color);
    });
}

} // namespace plotshow::platform
