#include "polygons.h"

#include <graphics.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <memory_resource>
#include <new>
#include <span>
#include <utility>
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
// height), the change of that from one row to the next, the row it ends
// before and its order key (see EdgeColumns). Integer is long long, or int
// when every coordinate of the polygon is small enough, which halves what
// every row reads and writes.
template <typename Integer>
struct ActiveEdge {
    Integer whole;
    Integer part;
    Integer denominator;
    Integer step_whole;
    Integer step_part;
    Integer bottom;
    Integer order;
};

// Edge e as it crosses row y; rows from end on are not filled.
template <typename Integer>
ActiveEdge<Integer> make_active_edge(const Edge& e, long long y, long long end)
{
    const long long height = e.bottom - e.top;
    const long long width = e.x_bottom - e.x_top;
    const wide run = wide(y - e.top) * width;
    const wide offset = floor_div(run, height);
    const long long step = static_cast<long long>(floor_div(width, height));
    const long long whole = e.x_top + static_cast<long long>(offset);
    const long long part = static_cast<long long>(run - offset * height);
    return {static_cast<Integer>(whole),
            static_cast<Integer>(part),
            static_cast<Integer>(height),
            static_cast<Integer>(step),
            static_cast<Integer>(width - step * height),
            static_cast<Integer>(std::min(e.bottom, end)),
            static_cast<Integer>(2 * whole + (part != 0 ? 1 : 0))};
}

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

// Steps count edges, held in separate arrays, to the next row: the part
// takes its step and carries into the whole when it reaches the
// denominator, without a branch, and the order key follows. No array
// overlaps another, so the compiler steps several edges at once.
template <typename Integer>
void step_edges(std::size_t count, Integer* __restrict part, Integer* __restrict order,
                const Integer* __restrict denominator, const Integer* __restrict step_whole,
                const Integer* __restrict step_part)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Integer p = part[i] + step_part[i];
        const Integer carry = p >= denominator[i] ? 1 : 0;
        const Integer q = p - (denominator[i] & -carry);
        const Integer w = (order[i] >> 1) + step_whole[i] + carry;
        part[i] = q;
        order[i] = static_cast<Integer>(2 * w + (q != 0 ? 1 : 0));
    }
}

// The active list, one array per figure of the edges, so that the step
// from row to row runs down each array in turn (and the compiler can do
// several edges at once), and the spans of a row read only the order keys.
// The crossing's whole column is held only in its order key: order[i] is
// 2 * whole, plus 1 when the crossing is not a whole column, so its floor
// is order >> 1 and its ceiling (order + 1) >> 1. One array fewer to read
// and write every row.
template <typename Integer>
class EdgeColumns {
public:
    // The arrays share one allocation: a small polygon's list costs one.
    EdgeColumns(std::size_t capacity, std::pmr::memory_resource& scratch)
        : storage_(6 * capacity, &scratch), part_(storage_.data()),
          denominator_(part_ + capacity), step_whole_(denominator_ + capacity), step_part_(step_whole_ + capacity),
          bottom_(step_part_ + capacity), order_(bottom_ + capacity)
    {
    }

    EdgeColumns(const EdgeColumns&) = delete;
    EdgeColumns& operator=(const EdgeColumns&) = delete;

    // Trades contents with another list from the same scratch memory.
    void swap(EdgeColumns& other) noexcept
    {
        storage_.swap(other.storage_);
        std::swap(part_, other.part_);
        std::swap(denominator_, other.denominator_);
        std::swap(step_whole_, other.step_whole_);
        std::swap(step_part_, other.step_part_);
        std::swap(bottom_, other.bottom_);
        std::swap(order_, other.order_);
        std::swap(size_, other.size_);
    }

    std::size_t size() const { return size_; }
    std::span<const Integer> order() const { return {order_, size_}; }
    Integer order_at(std::size_t i) const { return order_[i]; }

    void clear() { size_ = 0; }
    void push_back(const ActiveEdge<Integer>& e) { put(size_++, e); }
    void push_back(const EdgeColumns& from, std::size_t i) { copy(size_++, from, i); }

    // Steps every edge to the next row.
    void step() { step_edges(size_, part_, order_, denominator_, step_whole_, step_part_); }

    // Puts the edges back in order of their keys after a step. Edges trade
    // places only where they cross, so few move, and each not far: the
    // pass costs the list's length plus the places traded. Equal keys keep
    // their order.
    void restore_order()
    {
        const std::size_t count = size_;
        const Integer* order = order_;
        std::size_t i = 1;
        // A block in order (most of them, on a long list) is passed over
        // after one test of all its neighbours, which the compiler does
        // several at once.
        while (i < count && count - i >= order_block) {
            unsigned broken = 0;
            for (std::size_t k = 0; k < order_block; ++k)
                broken |= order[i + k] < order[i + k - 1] ? 1U : 0U;
            if (broken == 0) {
                i += order_block;
                continue;
            }
            for (const std::size_t end = i + order_block; i < end; ++i)
                if (order[i] < order[i - 1])
                    move_back(i);
        }
        for (; i < count; ++i)
            if (order[i] < order[i - 1])
                move_back(i);
    }

    // Drops the edges that end before row y; returns the first row at
    // which one of those left ends.
    long long drop_ended(long long y)
    {
        std::size_t kept = 0;
        long long next_end = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < size_; ++i) {
            if (bottom_[i] <= y)
                continue;
            next_end = std::min<long long>(next_end, bottom_[i]);
            if (kept != i)
                copy(kept, *this, i);
            ++kept;
        }
        size_ = kept;
        return next_end;
    }

private:
    // Edges tested at once for their order.
    static constexpr std::size_t order_block = 32;

    // Moves edge i back to its place among the edges before it.
    void move_back(std::size_t i)
    {
        const ActiveEdge<Integer> moving = get(i);
        std::size_t j = i;
        for (; j > 0 && moving.order < order_[j - 1]; --j)
            copy(j, *this, j - 1);
        put(j, moving);
    }

    ActiveEdge<Integer> get(std::size_t i) const
    {
        return {static_cast<Integer>(order_[i] >> 1), part_[i], denominator_[i], step_whole_[i], step_part_[i], bottom_[i], order_[i]};
    }
    void put(std::size_t i, const ActiveEdge<Integer>& e)
    {
        part_[i] = e.part;
        denominator_[i] = e.denominator;
        step_whole_[i] = e.step_whole;
        step_part_[i] = e.step_part;
        bottom_[i] = e.bottom;
        order_[i] = e.order;
    }
    void copy(std::size_t to, const EdgeColumns& from, std::size_t i) { put(to, from.get(i)); }

    std::pmr::vector<Integer> storage_;
    Integer* part_;
    Integer* denominator_;
    Integer* step_whole_;
    Integer* step_part_;
    Integer* bottom_;
    Integer* order_;
    std::size_t size_ = 0;
};

// The pairs of order keys from pair on (up to end) that join the stretch
// of pixels whose last pair closes at key last: returns the first pair
// that starts past the stretch's end instead (or end), with last moved to
// the key closing the stretch then. In keys (twice the floor, plus 1 past
// a whole column), a pair a, b holds the columns from (a + 1) / 2 to b / 2:
// it holds one unless a and b are the same key between two columns, that
// is unless b < from2 = (a + 1) rounded down to even, twice its first
// column; and its first column lies past the stretch's end plus one just
// when from2 - 2 > last. The crossings are in order, so the pairs' ends
// only grow, and a pair holding no column changes nothing. The loop calls
// nothing and keeps its figures in registers.
template <typename Integer>
const Integer* join_pairs(const Integer* pair, const Integer* end, long long& last)
{
    long long closing = last;
    for (; pair != end; pair += 2) {
        const long long from2 = (static_cast<long long>(pair[0]) + 1) & ~1LL;
        const long long b = pair[1];
        const bool holds = b >= from2;
        if (holds & (from2 > closing + 2))
            break;
        closing = holds ? b : closing;
    }
    last = closing;
    return pair;
}

// Fills the spans between pairs of crossings of row y, ends included, in
// order along the row. Spans that touch or overlap are joined first, so a
// row crossed by many edges costs one span per stretch of pixels filled.
template <typename Integer>
void fill_between_pairs(GraphicsState& s, const ClipRect& clip, long long y, std::span<const Integer> order)
{
    const Integer* end = order.data() + order.size() / 2 * 2;
    // Before the first stretch, last lies so far left that the first pair
    // holding a column starts one.
    long long last = std::numeric_limits<long long>::min() / 4;
    const Integer* pair = join_pairs(order.data(), end, last);
    while (pair != end) {
        const long long first = (static_cast<long long>(pair[0]) + 1) >> 1;
        last = pair[1];
        pair = join_pairs(pair + 2, end, last);
        fill_span(s, clip, y, first, last >> 1);
    }
}

// Fills every pixel whose centre lies inside the polygon by the even-odd
// rule or on its boundary: scanline spans between pairs of crossings, ends
// included, plus the horizontal edges and the vertices, which the crossings
// of half-open edges leave out.
//
// The edges are put in order once, by the first row of the clip they cross
// and their crossing there. The active list holds the edges crossing the
// current row in order of their crossings: each row merges in the edges
// that start on it, fills its spans, steps the edges to the next row,
// restores their order where they crossed, and drops those that end. Time
// goes with the crossings and the pixels filled, not with a sort of every
// row.
template <typename Integer>
void fill_interior(GraphicsState& s, const ClipRect& clip, std::span<const ScreenPoint> ring, long long first_row,
                   long long last_row, std::pmr::memory_resource& scratch)
{
    std::pmr::vector<PendingEdge<Integer>> pending(&scratch);
    pending.reserve(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const ScreenPoint a = ring[i];
        const ScreenPoint b = ring[(i + 1) % ring.size()];
        if (a.y == b.y)
            continue;
        const Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y} : Edge{b.x, b.y, a.x, a.y};
        // Edges that end before the clip's first row or start after its
        // last cross no row that is filled.
        const long long start = std::max(e.top, first_row);
        if (e.bottom <= start || start > last_row)
            continue;
        // Rows past the clip are never reached: an edge ends there at the
        // latest, which keeps the bottom row within the narrow integer.
        pending.push_back({start, make_active_edge<Integer>(e, start, last_row + 1)});
    }
    std::sort(pending.begin(), pending.end(), [](const PendingEdge<Integer>& l, const PendingEdge<Integer>& r) {
        if (l.start != r.start)
            return l.start < r.start;
        return l.edge.order < r.edge.order;
    });

    // The list and a second one to merge into, each as long as all edges.
    EdgeColumns<Integer> active(pending.size(), scratch);
    EdgeColumns<Integer> merged(pending.size(), scratch);

    // Only now that all the memory is had does drawing start: the
    // horizontal edges and the vertices first.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const ScreenPoint a = ring[i];
        const ScreenPoint b = ring[(i + 1) % ring.size()];
        fill_span(s, clip, a.y, a.x, a.y == b.y ? b.x : a.x);
    }
    std::size_t next = 0;
    long long next_end = std::numeric_limits<long long>::max();
    for (long long y = first_row; y <= last_row; ++y) {
        if (y >= next_end)
            next_end = active.drop_ended(y);
        if (next < pending.size() && pending[next].start == y) {
            // Both lists are in order of crossing: one merge of the two.
            merged.clear();
            std::size_t a = 0;
            for (; next < pending.size() && pending[next].start == y; ++next) {
                const ActiveEdge<Integer>& joining = pending[next].edge;
                for (; a < active.size() && active.order_at(a) <= joining.order; ++a)
                    merged.push_back(active, a);
                merged.push_back(joining);
                next_end = std::min<long long>(next_end, joining.bottom);
            }
            for (; a < active.size(); ++a)
                merged.push_back(active, a);
            active.swap(merged);
        }
        fill_between_pairs<Integer>(s, clip, y, active.order());
        active.step();
        active.restore_order();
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
