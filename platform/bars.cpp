#include "bars.h"

#include <algorithm>
#include <utility>

#include "lines.h"
#include "spans.h"
#include "write_modes.h"

namespace plotshow::platform {

void fill_bar(GraphicsState& s, long long left, long long top, long long right, long long bottom)
{
    left = clamp_coordinate(left);
    top = clamp_coordinate(top);
    right = clamp_coordinate(right);
    bottom = clamp_coordinate(bottom);
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    fill_rect(s, s.clip_rect(), top + s.viewport.top, bottom + s.viewport.top, left + s.viewport.left,
              right + s.viewport.left);
}

void draw_bar3d(GraphicsState& s, long long left, long long top, long long right, long long bottom, long long depth,
                bool topflag)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    fill_bar(s, left, top, right, bottom);
    depth = clamp_coordinate(depth);
    const long long dx = depth;
    const long long dy = depth * 3 / 4;
    // The outline is drawn by the line routine, so it follows the write
    // mode as the old machines' did; the face's fill does not.
    const auto gather = [&](OutlineBounds& bounds) {
        bounds.add(left, top);
        bounds.add(right, bottom);
        bounds.add(right + dx, bottom - dy);
        bounds.add(left + dx, top - dy);
    };
    const auto draw = [&](const LinePen& pen) {
        draw_rectangle(s, left, top, right, bottom, pen);
        if (depth == 0)
            return;
        draw_line(s, right, bottom, right + dx, bottom - dy, pen);
        draw_line(s, right + dx, bottom - dy, right + dx, top - dy, pen);
        if (topflag) {
            draw_line(s, right, top, right + dx, top - dy, pen);
            draw_line(s, right + dx, top - dy, left + dx, top - dy, pen);
            draw_line(s, left + dx, top - dy, left, top, pen);
        }
    };
    draw_in_write_mode(s, draw, gather);
}

} // namespace plotshow::platform
