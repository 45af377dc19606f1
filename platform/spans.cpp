#include "spans.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "fill_patterns.h"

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

// For every pattern byte, the 8 pixels it covers as byte masks in memory
// order: byte i is 0xFF when bit 7 - i is set. A lane for a colour is the
// mask ANDed with the colour repeated in every byte, so no pixel loop is
// needed to build it.
constexpr std::array<std::uint64_t, 256> make_lane_masks()
{
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        std::array<std::uint8_t, 8> bytes{};
        for (unsigned i = 0; i < 8; ++i)
            bytes[i] = (bits & (0x80u >> i)) != 0 ? 0xFF : 0x00;
        masks[bits] = std::bit_cast<std::uint64_t>(bytes);
    }
    return masks;
}

constexpr std::array<std::uint64_t, 256> lane_masks = make_lane_masks();

} // namespace

const std::uint8_t* fill_pattern_rows(const GraphicsState& s)
{
    if (s.fill.pattern == 12)
        return s.fill.user_rows.data();
    const int p = std::clamp(s.fill.pattern, 0, 11);
    return fill_patterns[static_cast<std::size_t>(p)].data();
}

void solid_span(GraphicsState& s, const ClipRect& clip, long long y, long long x0, long long x1, int color)
{
    if (!clip_run(clip, y, x0, x1))
        return;
    std::uint8_t* row = s.screen.row(static_cast<int>(y));
    std::memset(row + x0, color, static_cast<std::size_t>(x1 - x0 + 1));
}

void fill_span(GraphicsState& s, const ClipRect& clip, long long y, long long x0, long long x1)
{
    if (!clip_run(clip, y, x0, x1))
        return;
    const std::uint8_t bits = fill_pattern_rows(s)[y & 7];
    std::uint8_t* out = s.screen.row(static_cast<int>(y)) + x0;
    auto count = static_cast<std::size_t>(x1 - x0 + 1);
    const auto color = static_cast<std::uint8_t>(s.fill.color);
    if (bits == 0xFF || bits == 0x00) {
        std::memset(out, bits == 0xFF ? color : 0, count);
        return;
    }
    // The lane twice in a row, so that 8 bytes read from the run's phase
    // (x0 mod 8) onward are the pattern as seen from any multiple of 8
    // pixels after x0.
    const std::uint64_t lane = lane_masks[bits] & (0x0101010101010101ull * color);
    std::array<std::uint8_t, 16> lanes{};
    std::memcpy(lanes.data(), &lane, 8);
    std::memcpy(lanes.data() + 8, &lane, 8);
    const std::uint8_t* from = lanes.data() + (x0 & 7);
    for (; count >= 8; count -= 8, out += 8)
        std::memcpy(out, from, 8);
    std::memcpy(out, from, count);
}

void plot_pixel(GraphicsState& s, const ClipRect& clip, long long x, long long y, int color)
{
    if (x < clip.x0 || x > clip.x1 || y < clip.y0 || y > clip.y1)
        return;
    s.screen.row(static_cast<int>(y))[x] = static_cast<std::uint8_t>(color);
}

} // namespace plotshow::platform
