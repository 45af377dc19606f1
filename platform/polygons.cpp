#include "polygons.h"

#include <graphics.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory_resource>
#include <new>
#include <span>
#include <vector>

#include "exact_division.h"
#include "lines.h"
#include "spans.h"

namespace plotshow::platform {
namespace {

// An exact rational column: whole + part / denominator, 0 <= part < denominator.
struct Column {
    long long whole = 0;
    long long part = 0;
    long long denominator = 1;

    long long floor() const { return whole; }
    long long ceil() const { return part != 0 ? whole + 1 : whole; }
    bool operator<(const Column& o) const
    {
        if (whole != o.whole)
            return whole < o.whole;
        return wide(part) * o.denominator < wide(o.part) * denominator;
    }
};

// A non-horizontal edge, upper end first. It crosses rows top <= y < bottom,
// so a vertex shared by two edges is counted once on its row.
struct Edge {
    long long x_top;
    long long top;
    long long x_bottom;
    long long bottom;

    // Where the edge crosses row y, exactly.
    Column column_at(long long y) const
    {
        const long long height = bottom - top;
        const wide run = wide(y - top) * (x_bottom - x_top);
        const wide whole = floor_div(run, height);
        return Column{x_top + static_cast<long long>(whole), static_cast<long long>(run - whole * height), height};
    }
};

// An edge on the active list: its crossing of the current row and the
// change of that crossing from one row to the next.
struct ActiveEdge {
    Column x;
    long long step_whole;
    long long step_part;
    long long bottom;

    explicit ActiveEdge(const Edge& e, long long y)
        : x(e.column_at(y)), step_whole(0), step_part(0), bottom(e.bottom)
    {
        const long long height = e.bottom - e.top;
        const long long run = e.x_bottom - e.x_top;
        step_whole = static_cast<long long>(floor_div(run, height));
        step_part = run - step_whole * height;
    }

    void next_row()
    {
        x.whole += step_whole;
        x.part += step_part;
        if (x.part >= x.denominator) {
            x.part -= x.denominator;
            ++x.whole;
        }
    }
};

struct ScreenPoint {
    long long x;
    long long y;
};

// Fills every pixel whose centre lies inside the polygon by the even-odd
// rule or on its boundary: scanline spans between pairs of crossings, ends
// included, plus the horizontal edges and the vertices, which the crossings
// of half-open edges leave out.
void fill_interior(GraphicsState& s, std::span<const ScreenPoint> ring, std::pmr::memory_resource& scratch)
{
    const ClipRect clip = s.clip_rect();
    if (clip.x0 > clip.x1 || clip.y0 > clip.y1)
        return;
    std::pmr::vector<Edge> edges(&scratch);
    edges.reserve(ring.size());
    long long y_min = ring.front().y;
    long long y_max = ring.front().y;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const ScreenPoint a = ring[i];
        const ScreenPoint b = ring[(i + 1) % ring.size()];
        y_min = std::min(y_min, a.y);
        y_max = std::max(y_max, a.y);
        if (a.y == b.y) {
            fill_span(s, clip, a.y, a.x, b.x);
            continue;
        }
        edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y} : Edge{b.x, b.y, a.x, a.y});
        fill_span(s, clip, a.y, a.x, a.x);
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });

    std::pmr::vector<ActiveEdge> active(&scratch);
    active.reserve(edges.size());
    std::pmr::vector<Column> crossings(&scratch);
    crossings.reserve(edges.size());
    std::size_t next_edge = 0;
    const long long first_row = std::max<long long>(y_min, clip.y0);
    const long long last_row = std::min<long long>(y_max, clip.y1);
    for (long long y = first_row; y <= last_row; ++y) {
        std::erase_if(active, [y](const ActiveEdge& e) { return e.bottom <= y; });
        for (; next_edge < edges.size() && edges[next_edge].top <= y; ++next_edge)
            if (edges[next_edge].bottom > y)
                active.emplace_back(edges[next_edge], y);
        crossings.clear();
        for (const ActiveEdge& e : active)
            crossings.push_back(e.x);
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            if (crossings[i].ceil() <= crossings[i + 1].floor())
                fill_span(s, clip, y, crossings[i].ceil(), crossings[i + 1].floor());
        for (ActiveEdge& e : active)
            e.next_row();
    }
}

} // namespace

void fill_polygon(GraphicsState& s, int count, const int* points)
{
    if (points == nullptr || count < 1)
        return;
    // The scratch lists grow with the number of points. Those of a small
    // polygon (a marker, most shapes) fit in a buffer on the stack; larger
    // ones take the rest from the heap, and without memory for them nothing
    // is drawn and the error is reported.
    std::array<std::byte, 4096> buffer;
    std::pmr::monotonic_buffer_resource scratch(buffer.data(), buffer.size());
    try {
        std::pmr::vector<ScreenPoint> ring(static_cast<std::size_t>(count), &scratch);
        for (std::size_t i = 0; i < ring.size(); ++i)
            ring[i] = ScreenPoint{clamp_coordinate(points[2 * i]) + s.viewport.left,
                                  clamp_coordinate(points[2 * i + 1]) + s.viewport.top};
        fill_interior(s, ring, scratch);
    } catch (const std::bad_alloc&) {
        s.result = grNoScanMem;
        return;
    }

    draw_polyline(s, count, points);
    const int* last = points + 2 * (static_cast<std::size_t>(count) - 1);
    draw_line(s, last[0], last[1], points[0], points[1]);
}

} // namespace plotshow::platform
