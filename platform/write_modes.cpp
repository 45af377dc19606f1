#include "write_modes.h"

#include <graphics.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "spans.h"

namespace plotshow::platform {

void OutlineBounds::add(long long x, long long y)
{
    x = clamp_coordinate(x);
    y = clamp_coordinate(y);
    if (empty_) {
        x0_ = x1_ = x;
        y0_ = y1_ = y;
        empty_ = false;
        return;
    }
    x0_ = std::min(x0_, x);
    y0_ = std::min(y0_, y);
    x1_ = std::max(x1_, x);
    y1_ = std::max(y1_, y);
}

ClipRect OutlineBounds::within(const GraphicsState& s) const
{
    if (empty_)
        return ClipRect{};
    const ClipRect clip = s.clip_rect();
    // One pixel of margin for the thick line's neighbours.
    const long long left = x0_ + s.viewport.left - 1;
    const long long top = y0_ + s.viewport.top - 1;
    const long long right = x1_ + s.viewport.left + 1;
    const long long bottom = y1_ + s.viewport.top + 1;
    return ClipRect{static_cast<int>(std::max<long long>(left, clip.x0)),
                    static_cast<int>(std::max<long long>(top, clip.y0)),
                    static_cast<int>(std::min<long long>(right, clip.x1)),
                    static_cast<int>(std::min<long long>(bottom, clip.y1))};
}

bool size_marks(GraphicsState& s)
{
    Framebuffer& marks = s.outline_marks;
    if (marks.width == s.screen.width && marks.height == s.screen.height)
        return true;
    try {
        marks.resize(s.screen.width, s.screen.height);
    } catch (const std::bad_alloc&) {
        marks = Framebuffer{};
        return false;
    }
    return true;
}

bool start_marking(GraphicsState& s)
{
    if (!size_marks(s)) {
        s.result = grError;
        return false;
    }
    std::swap(s.screen, s.outline_marks);
    return true;
}

void finish_marking(GraphicsState& s, const ClipRect& bounds, int color)
{
    std::swap(s.screen, s.outline_marks);
    if (bounds.x0 > bounds.x1 || bounds.y0 > bounds.y1)
        return;
    const auto value = static_cast<std::uint8_t>(color);
    const auto count = static_cast<std::size_t>(bounds.x1 - bounds.x0 + 1);
    for (int y = bounds.y0; y <= bounds.y1; ++y) {
        std::uint8_t* out = s.screen.row(y) + bounds.x0;
        std::uint8_t* mark = s.outline_marks.row(y) + bounds.x0;
        // Marks are 0 or 0xFF, so the masked colour is a plain and.
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::uint8_t>(out[i] ^ (mark[i] & value));
        std::memset(mark, 0, count);
    }
}

} // namespace plotshow::platform
