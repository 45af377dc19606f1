#include "spans.h"

#include <algorithm>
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
    std::uint8_t* row = s.screen.row(static_cast<int>(y));
    const auto color = static_cast<std::uint8_t>(s.fill.color);
    if (bits == 0xFF || bits == 0x00) {
        std::memset(row + x0, bits == 0xFF ? color : 0, static_cast<std::size_t>(x1 - x0 + 1));
        return;
    }
    // One 8-pixel lane of the pattern row, repeated along the run.
    std::array<std::uint8_t, 8> lane{};
    for (std::size_t i = 0; i < 8; ++i)
        lane[i] = (bits & (0x80u >> i)) != 0 ? color : 0;
    for (long long x = x0; x <= x1; ++x)
        row[x] = lane[static_cast<std::size_t>(x & 7)];
}

void plot_pixel(GraphicsState& s, const ClipRect& clip, long long x, long long y, int color)
{
    if (x < clip.x0 || x > clip.x1 || y < clip.y0 || y > clip.y1)
        return;
    s.screen.row(static_cast<int>(y))[x] = static_cast<std::uint8_t>(color);
}

} // namespace plotshow::platform
