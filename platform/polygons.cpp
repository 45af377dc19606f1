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

// A non-horizontal edge, upper end first. It crosses rows top <= y < bottom,
// so a vertex shared by two edges is counted once on its row.
struct Edge {
    long long x_top;
    long long top;
    long long x_bottom;
    long long bottom;
};

// An edge on the active list: where it crosses the current row, exactly,
// as whole + part / denominator with 0 <= part < denominator (the edge's
// height), and the change of that from one row to the next. Integer is
// long long, or int when every coordinate of the polygon is small enough,
// which halves the list that every row reads and writes.
template <typename Integer>
struct ActiveEdge {
    Integer whole;
    Integer part;
    Integer denominator;
    Integer step_whole;
    Integer step_part;
    Integer bottom;

    ActiveEdge(const Edge& e, long long y)
    {
        const long long height = e.bottom - e.top;
        const wide run = wide(y - e.top) * (e.x_bottom - e.x_top);
        const wide offset = floor_div(run, height);
        const long long width = e.x_bottom - e.x_top;
        const long long step = static_cast<long long>(floor_div(width, height));
        whole = static_cast<Integer>(e.x_top + static_cast<long long>(offset));
        part = static_cast<Integer>(run - offset * height);
        denominator = static_cast<Integer>(height);
        step_whole = static_cast<Integer>(step);
        step_part = static_cast<Integer>(width - step * height);
        bottom = static_cast<Integer>(e.bottom);
    }

    long long floor() const { return whole; }
    long long ceil() const { return part != 0 ? whole + 1 : whole; }
    // The order the crossings of a row are paired in. A span takes only
    // the ceiling of its left crossing and the floor of its right one, and
    // two crossings with the same whole part that are both whole or both
    // not have the same floor and ceiling, so their order changes no span:
    // ordering by the whole part, whole columns first, gives the spans
    // that the exact order of the rational values gives, without its
    // products.
    long long order() const { return 2 * static_cast<long long>(whole) + (part != 0 ? 1 : 0); }

    void next_row()
    {
        whole += step_whole;
        part += step_part;
        // Without a branch: whether the part carries depends on the row.
        const Integer carry = part >= denominator ? 1 : 0;
        part -= denominator & -carry;
        whole += carry;
    }
};

// Coordinates (after the viewport's offset) within this bound keep every
// figure of an edge, and a part plus a step, within an int.
inline constexpr long long small_coordinate = 1LL << 29;

// An edge waiting to join the active list at the first row it crosses in
// the clip.
template <typename Integer>
struct PendingEdge {
    long long start;
    ActiveEdge<Integer> edge;
};

struct ScreenPoint {
    long long x;
    long long y;
};

// Fills the spans between pairs of crossings of row y, ends included, in
// order along the row. Spans that touch or overlap are joined first, so a
// row crossed by many edges costs one span per stretch of pixels filled.
template <typename Integer>
void fill_between_pairs(GraphicsState& s, const ClipRect& clip, long long y, std::span<const ActiveEdge<Integer>> active)
{
    bool open = false;
    long long first = 0;
    long long last = 0;
    for (std::size_t i = 0; i + 1 < active.size(); i += 2) {
        const long long from = active[i].ceil();
        const long long to = active[i + 1].floor();
        if (from > to)
            continue;
        if (open && from <= last + 1) {
            last = std::max(last, to);
            continue;
        }
        if (open)
            fill_span(s, clip, y, first, last);
        open = true;
        first = from;
        last = to;
    }
    if (open)
        fill_span(s, clip, y, first, last);
}

// Drops the edges that end on row y, steps the others to the next row and
// keeps them in order of crossing: each is put back among those already
// stepped. Edges trade places only where they cross, so few move, and
// each not far: the pass costs the list's length plus the places traded.
// Equal crossings keep their order.
template <typename Integer>
void step_to_next_row(long long y, std::pmr::vector<ActiveEdge<Integer>>& active)
{
    ActiveEdge<Integer>* edges = active.data();
    std::size_t kept = 0;
    long long last_order = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
        ActiveEdge<Integer> e = edges[i];
        if (e.bottom <= y + 1)
            continue;
        e.next_row();
        const long long order = e.order();
        // Index kept is at most i, read already.
        if (kept == 0 || last_order <= order) {
            edges[kept++] = e;
            last_order = order;
            continue;
        }
        std::size_t j = kept++;
        for (; j > 0 && order < edges[j - 1].order(); --j)
            edges[j] = edges[j - 1];
        edges[j] = e;
    }
    active.erase(active.begin() + static_cast<std::ptrdiff_t>(kept), active.end());
}

// Fills every pixel whose centre lies inside the polygon by the even-odd
// rule or on its boundary: scanline spans between pairs of crossings, ends
// included, plus the horizontal edges and the vertices, which the crossings
// of half-open edges leave out.
//
// The edges are put in order once, by the first row of the clip they cross
// and their crossing there. The active list holds the edges crossing the
// current row in order of their crossings: each row merges in the edges
// that start on it, fills its spans, then drops the edges that end and
// steps the rest to the next row, keeping the order. Time goes
// with the crossings and the pixels filled, not with a sort of every row.
template <typename Integer>
void fill_interior(GraphicsState& s, const ClipRect& clip, std::span<const ScreenPoint> ring, long long first_row,
                   long long last_row, std::pmr::memory_resource& scratch)
{
    std::pmr::vector<PendingEdge<Integer>> pending(&scratch);
    pending.reserve(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const ScreenPoint a = ring[i];
        const ScreenPoint b = ring[(i + 1) % ring.size()];
        if (a.y == b.y) {
            fill_span(s, clip, a.y, a.x, b.x);
            continue;
        }
        fill_span(s, clip, a.y, a.x, a.x);
        const Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y} : Edge{b.x, b.y, a.x, a.y};
        // Edges that end before the clip's first row or start after its
        // last cross no row that is filled.
        const long long start = std::max(e.top, first_row);
        if (e.bottom <= start || start > last_row)
            continue;
        pending.push_back({start, ActiveEdge<Integer>(e, start)});
    }
    std::sort(pending.begin(), pending.end(), [](const PendingEdge<Integer>& l, const PendingEdge<Integer>& r) {
        if (l.start != r.start)
            return l.start < r.start;
        return l.edge.order() < r.edge.order();
    });

    // The list and a second one to merge into, each as long as all edges.
    std::pmr::vector<ActiveEdge<Integer>> active(&scratch);
    active.reserve(pending.size());
    std::pmr::vector<ActiveEdge<Integer>> merged(&scratch);
    merged.reserve(pending.size());
    std::size_t next = 0;
    for (long long y = first_row; y <= last_row; ++y) {
        if (next < pending.size() && pending[next].start == y) {
            // Both lists are in order of crossing: one merge of the two.
            merged.clear();
            std::size_t a = 0;
            for (; next < pending.size() && pending[next].start == y; ++next) {
                const ActiveEdge<Integer>& joining = pending[next].edge;
                for (; a < active.size() && active[a].order() <= joining.order(); ++a)
                    merged.push_back(active[a]);
                merged.push_back(joining);
            }
            merged.insert(merged.end(), active.begin() + static_cast<std::ptrdiff_t>(a), active.end());
            std::swap(active, merged);
        }
        fill_between_pairs<Integer>(s, clip, y, active);
        step_to_next_row(y, active);
    }
}

// The interior on the clip's rows, with the narrower edge list when the
// coordinates allow it.
void fill_interior(GraphicsState& s, std::span<const ScreenPoint> ring, std::pmr::memory_resource& scratch)
{
    const ClipRect clip = s.clip_rect();
    if (clip.x0 > clip.x1 || clip.y0 > clip.y1)
        return;
    long long y_min = ring.front().y;
    long long y_max = ring.front().y;
    long long reach = 0;
    for (const ScreenPoint& p : ring) {
        y_min = std::min(y_min, p.y);
        y_max = std::max(y_max, p.y);
        reach = std::max({reach, p.x < 0 ? -p.x : p.x, p.y < 0 ? -p.y : p.y});
    }
    const long long first_row = std::max<long long>(y_min, clip.y0);
    const long long last_row = std::min<long long>(y_max, clip.y1);
    if (reach < small_coordinate)
        fill_interior<int>(s, clip, ring, first_row, last_row, scratch);
    else
        fill_interior<long long>(s, clip, ring, first_row, last_row, scratch);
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
