// Circles, ellipses, arcs, sectors and pie slices.
//
// An outline is the pixel set described in ellipse_geometry.h, cut to the
// wedge of its arc, with the two end points always drawn: where rounding
// puts an end point one pixel off the curve it is drawn beside it, so the
// radius lines of a sector meet the arc. Outlines are solid in the drawing
// colour; thick ones add the two neighbours across the curve's minor axis
// (above and below where the curve is flat, left and right where it is
// steep). Fills are spans, row by row: the pixels of a row from the
// nearest-in-row curve pixel on the left to the one on the right, cut to
// the wedge. Only columns and rows inside the clip are visited, so a huge
// radius costs no more than a small one.
//
// A negative radius draws nothing and leaves getarccoords as it was. A
// zero radius makes a straight segment (or one pixel) with no interior.
#include "ellipses.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "curve_cache.h"
#include "ellipse_geometry.h"
#include "lines.h"
#include "spans.h"

namespace plotshow::platform {
namespace {

// One ellipse placed on the screen, with what it draws into.
struct PlacedEllipse {
    GraphicsState& s;
    ClipRect clip;
    long long cx; // centre, screen pixels
    long long cy;
    long long a; // radii, >= 0
    long long b;
    int color;
    bool thick;

    // Offsets are y-up, the screen is y-down.
    long long screen_x(long long dx) const { return cx + dx; }
    long long screen_y(long long dy) const { return cy - dy; }
};

PlacedEllipse place(GraphicsState& s, long long x, long long y, long long xr, long long yr)
{
    return {s, s.clip_rect(), x + s.viewport.left, y + s.viewport.top, xr, yr, s.color, s.line.thickness > 1};
}

// A curve pixel, thickened above and below.
void plot_across_rows(const PlacedEllipse& e, long long x, long long y)
{
    plot_pixel(e.s, e.clip, x, y, e.color);
    if (e.thick) {
        plot_pixel(e.s, e.clip, x, y - 1, e.color);
        plot_pixel(e.s, e.clip, x, y + 1, e.color);
    }
}

// A curve pixel, thickened left and right.
void plot_across_columns(const PlacedEllipse& e, long long x, long long y)
{
    if (e.thick)
        solid_span(e.s, e.clip, y, x - 1, x + 1, e.color);
    else
        plot_pixel(e.s, e.clip, x, y, e.color);
}

int to_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The extreme values of cos over an arc: at its ends, or 1 and -1 where
// it passes a multiple of 180 degrees.
struct CosineRange {
    double low;
    double high;
};

CosineRange cosine_range(const ArcSweep& arc)
{
    const double c0 = direction_of(arc.start).x;
    const double c1 = direction_of(arc.start + arc.sweep).x;
    CosineRange r{std::min(c0, c1), std::max(c0, c1)};
    for (long long k = 0; k <= 720; k += 180)
        if (arc.start <= k && k <= arc.start + arc.sweep) {
            if (k % 360 == 0)
                r.high = 1.0;
            else
                r.low = -1.0;
        }
    return r;
}

// An ellipse with a zero radius is a segment along its other axis; the
// arc covers the part that its angles reach.
void draw_flat_outline(const PlacedEllipse& e, const ArcSweep& arc)
{
    if (e.b == 0) {
        const CosineRange r = cosine_range(arc);
        const long long x0 = e.screen_x(round_to_pixel(static_cast<double>(e.a) * r.low));
        const long long x1 = e.screen_x(round_to_pixel(static_cast<double>(e.a) * r.high));
        for (long long y = e.cy - (e.thick ? 1 : 0); y <= e.cy + (e.thick ? 1 : 0); ++y)
            solid_span(e.s, e.clip, y, x0, x1, e.color);
        return;
    }
    // sin t is cos(t - 90).
    const ArcSweep shifted{(arc.start + 270) % 360, (arc.end + 270) % 360, arc.sweep};
    const CosineRange r = cosine_range(shifted);
    const long long top = std::max<long long>(e.screen_y(round_to_pixel(static_cast<double>(e.b) * r.high)), e.clip.y0);
    const long long bottom =
        std::min<long long>(e.screen_y(round_to_pixel(static_cast<double>(e.b) * r.low)), e.clip.y1);
    for (long long y = top; y <= bottom; ++y)
        plot_across_columns(e, e.cx, y);
}

// An arc's end directions and the end points on its ellipse, worked out
// once for its outline, its fill, its wedge and getarccoords.
struct ArcPoints {
    ArcSweep arc;
    Direction start_direction;
    Direction end_direction;
    ArcEnds ends;
};

ArcPoints arc_points(long long a, long long b, const ArcSweep& arc)
{
    const Direction start = direction_of(arc.start);
    const Direction end = direction_of(arc.end);
    return {arc, start, end, {point_on_ellipse(a, b, start), point_on_ellipse(a, b, end)}};
}

// The two end points, thickened across the curve as it runs there.
void draw_end_points(const PlacedEllipse& e, const ArcPoints& points)
{
    for (const auto& [d, p] : {std::pair{points.start_direction, points.ends.start},
                               std::pair{points.end_direction, points.ends.end}}) {
        // Tangent (-a sin, b cos): flat when its rise is below its run.
        const bool flat = std::fabs(static_cast<double>(e.b) * d.x) <= std::fabs(static_cast<double>(e.a) * d.y);
        if (flat)
            plot_across_rows(e, e.screen_x(p.x), e.screen_y(p.y));
        else
            plot_across_columns(e, e.screen_x(p.x), e.screen_y(p.y));
    }
}

// The curve's pixels written straight into the screen, each kept to the
// clip, in the drawing colour: plot_across_rows and plot_across_columns
// without a call per pixel.
template <typename Pixel, bool Clipped>
struct CurvePen {
    Pixel* pixels;
    long long stride;
    ClipRect clip;
    Pixel color;
    bool thick;

    void put(long long x, long long y) const
    {
        if (!Clipped || (x >= clip.x0 && x <= clip.x1 && y >= clip.y0 && y <= clip.y1))
            pixels[y * stride + x] = color;
    }
    void across_rows(long long x, long long y) const
    {
        put(x, y);
        if (thick) {
            put(x, y - 1);
            put(x, y + 1);
        }
    }
    void across_columns(long long x, long long y) const
    {
        put(x, y);
        if (thick) {
            put(x - 1, y);
            put(x + 1, y);
        }
    }
};

// out[i] = the curve's value at offset |first + i - centre| for i below
// count (at most curve_block): the offsets on each side of the centre are
// stepped outwards with CurveSteps::run.
constexpr long long curve_block = 64;

void curve_values(CurveSteps& steps, long long first, long long count, long long centre,
                  std::array<long long, curve_block>& out)
{
    const long long last = first + count - 1;
    if (first < centre) {
        // Rows or columns first..min(last, centre - 1), nearest the centre first.
        const long long near_end = std::min(last, centre - 1);
        const long long n = near_end - first + 1;
        std::array<long long, curve_block> rising;
        steps.run(centre - near_end, n, rising.data());
        for (long long i = 0; i < n; ++i)
            out[static_cast<std::size_t>(near_end - first - i)] = rising[static_cast<std::size_t>(i)];
    }
    if (last >= centre) {
        const long long from = std::max(first, centre);
        steps.run(from - centre, last - from + 1, out.data() + (from - first));
    }
}

// The curve with radii a and b, read from the session's cache when it
// keeps such curves, else stepped anew by each walk.
struct Curve {
    CurveCache* cache; // null: not kept
    long long a;
    long long b;
};

Curve curve_of(GraphicsState& s, long long a, long long b)
{
    if (!CurveCache::keeps(a, b))
        return {nullptr, a, b};
    if (!s.curve_cache) {
        try {
            s.curve_cache = std::make_unique<CurveCache>();
        } catch (const std::bad_alloc&) {
            return {nullptr, a, b};
        }
    }
    return {s.curve_cache.get(), a, b};
}

// The kept values of the curve at offsets 0..a, worked out for the
// offsets |v - centre| of v = first..last (first <= last); null when the
// curve is not kept or the offsets reach beyond a.
const std::uint16_t* kept_values(const Curve& curve, long long first, long long last, long long centre)
{
    const long long to_first = first > centre ? first - centre : centre - first;
    const long long to_last = last > centre ? last - centre : centre - last;
    const long long farthest = std::max(to_first, to_last);
    if (curve.cache == nullptr || farthest > curve.a)
        return nullptr;
    const long long nearest = first <= centre && centre <= last ? 0 : std::min(to_first, to_last);
    return curve.cache->values(curve.a, curve.b, nearest, farthest);
}

// Calls use(v, value) for v = first..last in order, with the curve's value
// at offset |v - centre|: read from the cache, or worked out a block at a
// time. use is called from this one place, so that it is inlined here.
template <typename Use>
void for_each_on_curve(const Curve& curve, long long first, long long last, long long centre, Use use)
{
    if (first > last)
        return;
    const std::uint16_t* const kept = kept_values(curve, first, last, centre);
    CurveSteps steps(curve.a, curve.b);
    std::array<long long, curve_block> block;
    for (long long from = first; from <= last; from += curve_block) {
        const long long count = std::min(curve_block, last - from + 1);
        if (kept == nullptr)
            curve_values(steps, from, count, centre, block);
        for (long long i = 0; i < count; ++i) {
            const long long v = from + i;
            const long long offset = v - centre;
            use(v, kept != nullptr ? static_cast<long long>(kept[offset < 0 ? -offset : offset])
                                   : block[static_cast<std::size_t>(i)]);
        }
    }
}

// The curve's pixels for which on_arc(dx, dy) holds, dx and dy offsets
// from the centre.
template <bool Clipped, typename Pixel, typename OnArc>
void draw_curve_where(BasicFramebuffer<Pixel>& screen, const PlacedEllipse& e, const Wedge::Box& reach, OnArc on_arc)
{
    const CurvePen<Pixel, Clipped> pen{screen.pixels.data(), screen.width, e.clip, static_cast<Pixel>(e.color), e.thick};
    const EllipseQuadrant q(e.a, e.b);

    // Flat parts: one pixel per column, above and below the centre.
    const long long x_first = std::max({static_cast<long long>(e.clip.x0), e.cx - q.last_column(), e.cx + reach.x0});
    const long long x_last = std::min({static_cast<long long>(e.clip.x1), e.cx + q.last_column(), e.cx + reach.x1});
    const Curve heights = curve_of(e.s, e.a, e.b);
    for_each_on_curve(heights, x_first, x_last, e.cx, [&](long long x, long long h) {
        const long long dx = x - e.cx;
        if (on_arc(dx, h))
            pen.across_rows(x, e.screen_y(h));
        if (on_arc(dx, -h))
            pen.across_rows(x, e.screen_y(-h));
    });

    // Steep parts: one pixel per row, left and right of the centre.
    const long long y_first = std::max({static_cast<long long>(e.clip.y0), e.cy - q.last_row(), e.cy - reach.y1});
    const long long y_last = std::min({static_cast<long long>(e.clip.y1), e.cy + q.last_row(), e.cy - reach.y0});
    const Curve widths = curve_of(e.s, e.b, e.a);
    for_each_on_curve(widths, y_first, y_last, e.cy, [&](long long y, long long w) {
        const long long dy = e.cy - y;
        if (on_arc(w, dy))
            pen.across_columns(e.screen_x(w), y);
        if (on_arc(-w, dy))
            pen.across_columns(e.screen_x(-w), y);
    });

    Offset j;
    if (q.junction(j))
        for (const long long sx : {1LL, -1LL})
            for (const long long sy : {1LL, -1LL})
                if (on_arc(sx * j.x, sy * j.y))
                    pen.across_rows(e.screen_x(sx * j.x), e.screen_y(sy * j.y));
}

// The offsets first..last (first <= last) for which test holds, where it
// holds on a leading or a trailing part of them: its bound is searched for,
// so only a few offsets are tested.
template <typename Test>
ColumnRun monotone_run(long long first, long long last, Test test)
{
    const bool at_first = test(first);
    if (at_first == test(last))
        return at_first ? ColumnRun{first, last} : ColumnRun{};
    long long same = first; // test(same) == at_first, test(other) != at_first
    long long other = last;
    while (other - same > 1) {
        const long long middle = same + (other - same) / 2;
        if (test(middle) == at_first)
            same = middle;
        else
            other = middle;
    }
    return at_first ? ColumnRun{first, same} : ColumnRun{other, last};
}

// The curve's pixels inside a convex or reflex wedge, without a test per
// pixel. Along the column part above the centre the pixels' directions
// turn one way as the column falls (the height only falls away from the
// centre), and so do those below it and those of each side of the row
// part; where none lies on an axis (every height and width above 0) each
// ray's half-plane holds a leading or a trailing part of them, a convex
// wedge the overlap of the two parts and a reflex one both. False when the
// curve's values are not kept or an end lies on an axis: draw_curve_where
// then tests each pixel.
template <bool Clipped, bool Convex, typename Pixel>
bool draw_curve_in_wedge(BasicFramebuffer<Pixel>& screen, const PlacedEllipse& e, const Wedge::Box& reach,
                         const Wedge::RayTest& t)
{
    const EllipseQuadrant q(e.a, e.b);
    const long long x_first = std::max({static_cast<long long>(e.clip.x0), e.cx - q.last_column(), e.cx + reach.x0});
    const long long x_last = std::min({static_cast<long long>(e.clip.x1), e.cx + q.last_column(), e.cx + reach.x1});
    const long long y_first = std::max({static_cast<long long>(e.clip.y0), e.cy - q.last_row(), e.cy - reach.y1});
    const long long y_last = std::min({static_cast<long long>(e.clip.y1), e.cy + q.last_row(), e.cy - reach.y0});
    const std::uint16_t* heights = nullptr;
    const std::uint16_t* widths = nullptr;
    if (x_first <= x_last) {
        heights = kept_values(curve_of(e.s, e.a, e.b), x_first, x_last, e.cx);
        if (heights == nullptr || heights[std::max(e.cx - x_first, x_last - e.cx)] == 0)
            return false;
    }
    if (y_first <= y_last) {
        widths = kept_values(curve_of(e.s, e.b, e.a), y_first, y_last, e.cy);
        if (widths == nullptr || widths[std::max(e.cy - y_first, y_last - e.cy)] == 0)
            return false;
    }
    const CurvePen<Pixel, Clipped> pen{screen.pixels.data(), screen.width, e.clip, static_cast<Pixel>(e.color), e.thick};
    const auto run_in_wedge = [&t](long long first, long long last, auto point) {
        const ColumnRun after = monotone_run(first, last, [&](long long v) {
            const Offset p = point(v);
            return t.after_start(p.x, p.y);
        });
        const ColumnRun before = monotone_run(first, last, [&](long long v) {
            const Offset p = point(v);
            return t.before_end(p.x, p.y);
        });
        if constexpr (Convex) {
            return std::array<ColumnRun, 1>{
                ColumnRun{std::max(after.first, before.first), std::min(after.last, before.last)}};
        } else {
            // Overlapping or touching runs become one, each pixel written once.
            if (after.first <= after.last && before.first <= before.last && after.first <= before.last + 1 &&
                before.first <= after.last + 1)
                return std::array<ColumnRun, 2>{
                    ColumnRun{std::min(after.first, before.first), std::max(after.last, before.last)}, ColumnRun{}};
            return std::array<ColumnRun, 2>{after, before};
        }
    };
    if (heights != nullptr) {
        const auto height = [&](long long dx) { return static_cast<long long>(heights[dx < 0 ? -dx : dx]); };
        for (const long long side : {1LL, -1LL}) {
            const auto runs = run_in_wedge(x_first - e.cx, x_last - e.cx,
                                           [&](long long dx) { return Offset{dx, side * height(dx)}; });
            for (const ColumnRun& run : runs)
                for (long long dx = run.first; dx <= run.last; ++dx)
                    pen.across_rows(e.cx + dx, e.screen_y(side * height(dx)));
        }
    }
    if (widths != nullptr) {
        const auto width = [&](long long dy) { return static_cast<long long>(widths[dy < 0 ? -dy : dy]); };
        for (const long long side : {1LL, -1LL}) {
            const auto runs = run_in_wedge(e.cy - y_last, e.cy - y_first,
                                           [&](long long dy) { return Offset{side * width(dy), dy}; });
            for (const ColumnRun& run : runs)
                for (long long dy = run.first; dy <= run.last; ++dy)
                    pen.across_columns(e.screen_x(side * width(dy)), e.cy - dy);
        }
    }
    Offset j;
    if (q.junction(j))
        for (const long long sx : {1LL, -1LL})
            for (const long long sy : {1LL, -1LL})
                if (Convex ? t.after_start(sx * j.x, sy * j.y) && t.before_end(sx * j.x, sy * j.y)
                           : t.after_start(sx * j.x, sy * j.y) || t.before_end(sx * j.x, sy * j.y))
                    pen.across_rows(e.screen_x(sx * j.x), e.screen_y(sy * j.y));
    return true;
}

template <bool Clipped, typename Pixel>
void draw_curve(BasicFramebuffer<Pixel>& screen, const PlacedEllipse& e, const ArcSweep& arc, const Wedge& wedge)
{
    // Only the columns and rows the wedge reaches can own pixels of the arc.
    const Wedge::Box reach = wedge.extent(e.a, e.b);
    const Wedge::RayTest t = arc.whole() ? Wedge::RayTest{Wedge::RayTest::Kind::everything} : wedge.ray_test();
    using Kind = Wedge::RayTest::Kind;
    switch (t.kind) {
    case Kind::everything:
        draw_curve_where<Clipped>(screen, e, reach, [](long long, long long) { return true; });
        return;
    case Kind::nothing:
        return;
    case Kind::convex:
        if (draw_curve_in_wedge<Clipped, true>(screen, e, reach, t))
            return;
        draw_curve_where<Clipped>(screen, e, reach,
                                  [t](long long dx, long long dy) { return t.after_start(dx, dy) && t.before_end(dx, dy); });
        return;
    case Kind::reflex:
        if (draw_curve_in_wedge<Clipped, false>(screen, e, reach, t))
            return;
        draw_curve_where<Clipped>(screen, e, reach,
                                  [t](long long dx, long long dy) { return t.after_start(dx, dy) || t.before_end(dx, dy); });
        return;
    case Kind::other:
        draw_curve_where<Clipped>(screen, e, reach, [&wedge](long long dx, long long dy) { return wedge.contains(dx, dy); });
        return;
    }
}

void draw_outline(const PlacedEllipse& e, const ArcPoints& points, const Wedge& wedge)
{
    if (e.clip.x0 > e.clip.x1 || e.clip.y0 > e.clip.y1)
        return;
    draw_end_points(e, points);
    const ArcSweep& arc = points.arc;
    if (arc.sweep == 0)
        return;
    if (e.a == 0 || e.b == 0) {
        draw_flat_outline(e, arc);
        return;
    }
    // Every pixel of the curve, thickened, lies within a pixel of the
    // ellipse's box; when that is inside the clip no pixel needs a test.
    const long long margin = 1;
    const bool inside = e.cx - e.a - margin >= e.clip.x0 && e.cx + e.a + margin <= e.clip.x1 &&
                        e.cy - e.b - margin >= e.clip.y0 && e.cy + e.b + margin <= e.clip.y1;
    with_screen(e.s, [&](auto& screen) {
        if (inside)
            draw_curve<false>(screen, e, arc, wedge);
        else
            draw_curve<true>(screen, e, arc, wedge);
    });
}

// Rows y_first..y_last of the interior of a wedge whose rays are plain
// whole-number tests, from the kept widths: each row's ends are the
// curve's and the rays' stepped bounds, with no other test per row. The
// ends of a block of rows are worked out first, in registers, and the
// spans then filled, since fill_span's calls would push the rays' state
// out to memory on every row.
template <Wedge::RayTest::Kind Kind>
void fill_kept_rows(const PlacedEllipse& e, const std::uint16_t* widths, long long y_first, long long y_last,
                    const Wedge::RayTest& t)
{
    using enum Wedge::RayTest::Kind;
    if constexpr (Kind == everything) {
        // No rays: nothing to keep between the rows.
        for (long long y = y_first; y <= y_last; ++y) {
            const long long dy = e.cy - y;
            const long long w = widths[dy < 0 ? -dy : dy];
            fill_span(e.s, e.clip, y, e.cx - w, e.cx + w);
        }
        return;
    }
    constexpr long long block = 64;
    // Up to two runs a row (only a reflex wedge makes a second); an empty
    // run has first > last.
    std::array<ColumnRun, block> runs;
    std::array<ColumnRun, block> second;
    // Screen rows run down, offsets from the centre up.
    RayBound after_start(-t.start_y, t.start_x, e.cy - y_first, -1);
    RayBound before_end(t.end_y, -t.end_x, e.cy - y_first, -1);
    for (long long from = y_first; from <= y_last; from += block) {
        const long long count = std::min(block, y_last - from + 1);
        for (long long i = 0; i < count; ++i) {
            const long long dy = e.cy - from - i;
            const long long w = widths[dy < 0 ? -dy : dy];
            const auto row = static_cast<std::size_t>(i);
            const ColumnRun a = after_start.cut(-w, w);
            const ColumnRun b = before_end.cut(-w, w);
            after_start.advance();
            before_end.advance();
            if constexpr (Kind == convex) {
                runs[row] = {std::max(a.first, b.first), std::min(a.last, b.last)};
            } else if (a.first <= a.last && b.first <= b.last && a.first <= b.last + 1 && b.first <= a.last + 1) {
                // Overlapping or touching runs become one.
                runs[row] = {std::min(a.first, b.first), std::max(a.last, b.last)};
                second[row] = {};
            } else {
                runs[row] = a;
                second[row] = b;
            }
        }
        for (long long i = 0; i < count; ++i) {
            const auto row = static_cast<std::size_t>(i);
            const long long y = from + i;
            if (runs[row].first <= runs[row].last)
                fill_span(e.s, e.clip, y, e.cx + runs[row].first, e.cx + runs[row].last);
            if constexpr (Kind == reflex)
                if (second[row].first <= second[row].last)
                    fill_span(e.s, e.clip, y, e.cx + second[row].first, e.cx + second[row].last);
        }
    }
}

// Rows of the ellipse's interior inside the wedge, in the fill style.
void fill_interior(const PlacedEllipse& e, const ArcSweep& arc, const Wedge& wedge)
{
    if (e.a <= 0 || e.b <= 0 || arc.sweep == 0)
        return;
    const Wedge::Box reach = wedge.extent(e.a, e.b);
    const long long y_first = std::max<long long>(e.clip.y0, e.cy - reach.y1);
    const long long y_last = std::min<long long>(e.clip.y1, e.cy - reach.y0);
    if (y_first > y_last)
        return;
    const Curve widths = curve_of(e.s, e.b, e.a);
    const Wedge::RayTest t = arc.whole() ? Wedge::RayTest{Wedge::RayTest::Kind::everything} : wedge.ray_test();
    using Kind = Wedge::RayTest::Kind;
    if (t.kind == Kind::nothing)
        return;
    if (t.kind != Kind::other) {
        if (const std::uint16_t* kept = kept_values(widths, y_first, y_last, e.cy)) {
            if (t.kind == Kind::everything)
                fill_kept_rows<Kind::everything>(e, kept, y_first, y_last, t);
            else if (t.kind == Kind::convex)
                fill_kept_rows<Kind::convex>(e, kept, y_first, y_last, t);
            else
                fill_kept_rows<Kind::reflex>(e, kept, y_first, y_last, t);
            return;
        }
    }
    std::array<ColumnRun, 2> runs;
    Wedge::Rows rows(wedge, e.cy - y_first, -1);
    for_each_on_curve(widths, y_first, y_last, e.cy, [&](long long y, long long w) {
        const int count = rows.runs(-w, w, runs);
        for (int i = 0; i < count; ++i) {
            const ColumnRun& r = runs[static_cast<std::size_t>(i)];
            fill_span(e.s, e.clip, y, e.screen_x(r.first), e.screen_x(r.last));
        }
        rows.advance();
    });
}

// Records the centre and end points, viewport-relative, for getarccoords.
void record_arc(GraphicsState& s, long long x, long long y, const ArcEnds& ends)
{
    s.last_arc = {to_int(x),
                  to_int(y),
                  to_int(x + ends.start.x),
                  to_int(y - ends.start.y),
                  to_int(x + ends.end.x),
                  to_int(y - ends.end.y)};
}

// The radius lines belong to the outline, which is solid whatever the
// line style; the thickness stays.
class SolidLineStyle {
public:
    explicit SolidLineStyle(GraphicsState& s) : s_(s), kept_(s.line)
    {
        s_.line.style = 0;
        s_.line.pattern = 0xFFFF;
    }
    ~SolidLineStyle() { s_.line = kept_; }
    SolidLineStyle(const SolidLineStyle&) = delete;
    SolidLineStyle& operator=(const SolidLineStyle&) = delete;

private:
    GraphicsState& s_;
    LineStyle kept_;
};

} // namespace

long long vertical_radius(const GraphicsState& s, long long r)
{
    const long long ax = s.aspect_x;
    const long long ay = s.aspect_y;
    if (ax <= 0 || ay <= 0)
        return r;
    constexpr long long exact_limit = 1LL << 31;
    if (r < -exact_limit || r > exact_limit)
        return round_to_pixel(static_cast<double>(r) * static_cast<double>(ax) / static_cast<double>(ay));
    // Exact for every int radius: |r| * ax stays below 2^62.
    const long long n = (r < 0 ? -r : r) * ax;
    const long long q = n / ay + (2 * (n % ay) >= ay ? 1 : 0);
    return r < 0 ? -q : q;
}

void draw_elliptic_arc(GraphicsState& s, long long x, long long y, long long start, long long end, long long xr,
                       long long yr)
{
    if (xr < 0 || yr < 0)
        return;
    const ArcPoints points = arc_points(xr, yr, arc_sweep(start, end));
    record_arc(s, x, y, points.ends);
    draw_outline(place(s, x, y, xr, yr), points, Wedge(points.arc, points.ends, xr, yr));
}

void fill_ellipse(GraphicsState& s, long long x, long long y, long long xr, long long yr)
{
    if (xr < 0 || yr < 0)
        return;
    const ArcPoints points = arc_points(xr, yr, arc_sweep(0, 360));
    const Wedge wedge(points.arc, points.ends, xr, yr);
    const PlacedEllipse e = place(s, x, y, xr, yr);
    fill_interior(e, points.arc, wedge);
    draw_outline(e, points, wedge);
}

void fill_sector(GraphicsState& s, long long x, long long y, long long start, long long end, long long xr,
                 long long yr)
{
    if (xr < 0 || yr < 0)
        return;
    const ArcPoints points = arc_points(xr, yr, arc_sweep(start, end));
    const ArcSweep& arc = points.arc;
    const ArcEnds& ends = points.ends;
    record_arc(s, x, y, ends);
    const Wedge wedge(arc, ends, xr, yr);
    const PlacedEllipse e = place(s, x, y, xr, yr);
    fill_interior(e, arc, wedge);
    draw_outline(e, points, wedge);
    if (arc.whole())
        return;
    const SolidLineStyle solid(s);
    draw_line(s, x, y, x + ends.start.x, y - ends.start.y);
    if (arc.sweep != 0)
        draw_line(s, x, y, x + ends.end.x, y - ends.end.y);
}

} // namespace plotshow::platform
