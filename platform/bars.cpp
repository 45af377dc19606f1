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
    fill_rect(s, clip_rect_of(s), top + s.viewport.top, bottom + s.viewport.top, left + s.viewport.left,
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
    // The edges, in the order drawn: the front rectangle, then the side
    // and top edges when there is depth.
    const auto each_edge = [&](const auto& edge) {
        edge(left, top, right, top);
        edge(right, top, right, bottom);
        edge(right, bottom, left, bottom);
        edge(left, bottom, left, top);
        if (depth == 0)
            return;
        edge(right, bottom, right + dx, bottom - dy);
        edge(right + dx, bottom - dy, right + dx, top - dy);
        if (topflag) {
            edge(right, top, right + dx, top - dy);
            edge(right + dx, top - dy, left + dx, top - dy);
            edge(left + dx, top - dy, left, top);
        }
    };
    const auto draw = [&](const LinePen& pen) {
        each_edge([&](long long x1, long long y1, long long x2, long long y2) { draw_line(s, x1, y1, x2, y2, pen); });
    };
    draw_outline_in_write_mode(s, draw, each_edge);
}

} // namespace plotshow::platform
