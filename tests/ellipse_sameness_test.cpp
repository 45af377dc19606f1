// The ellipse primitives against the way they were first written, with a
// square root and a division per column and floating-point wedge tests:
// the stepping curve and the integer wedge must give the same pixels and
// the same arc record for every radius, angle, aspect and clip, including
// radii far beyond the screen, beyond the integer paths' limit, and zero.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "curve_cache.h"
#include "ellipse_geometry.h"
#include "ellipses.h"
#include "graphics_state.h"
#include "lines.h"
#include "spans.h"
#include "test_support.h"

namespace former {

using namespace plotshow::platform;

// ---- The former geometry and drawing, as they stood ------------------------

struct Direction {
    double x = 1.0;
    double y = 0.0;
};
Direction direction_of(long long degrees);

// An arc that runs counter-clockwise from start over sweep degrees.
struct ArcSweep {
    long long start = 0; // 0..359
    long long end = 0;   // 0..359, the direction of the end angle
    long long sweep = 0; // 0..360; 360 is the whole ellipse

    bool whole() const { return sweep >= 360; }
};

// Normalises any pair of angles: an end below the start counts one turn
// later, and a difference of a full turn or more is the whole ellipse.
ArcSweep arc_sweep(long long start, long long end);

// Nearest whole number, halves away from zero; saturates far beyond any
// screen and gives 0 for NaN, so every double converts safely.
long long round_to_pixel(double v);

struct Offset {
    long long x = 0;
    long long y = 0;
};

// The point at direction d of the ellipse with radii a and b:
// (round(a cos), round(b sin)).
Offset point_on_ellipse(long long a, long long b, Direction d);

// The start and end points of an arc of that ellipse.
struct ArcEnds {
    Offset start;
    Offset end;
};
ArcEnds arc_ends(long long a, long long b, const ArcSweep& arc);

// One quadrant of the ellipse with radii a, b >= 1. Where the curve is
// flatter than 45 degrees each column owns the pixel nearest the curve in
// that column; where it is steeper each row owns the pixel nearest it in
// that row. This is the pixel set a midpoint walk produces, but every
// column and row is computed on its own, so only those inside the clip
// need be visited.
class EllipseQuadrant {
public:
    EllipseQuadrant(long long a, long long b);

    long long height_at(long long x) const; // row nearest the curve in column x, 0 <= x <= a
    long long width_at(long long y) const;  // column nearest the curve in row y, 0 <= y <= b
    long long last_column() const { return last_column_; } // columns 0..this own their pixel
    long long last_row() const { return last_row_; }       // rows 0..this own theirs

    // Where the column part and the row part meet they may leave a
    // one-pixel gap; this is the pixel that closes it, if one is needed.
    bool junction(Offset& pixel) const;

private:
    long long a_;
    long long b_;
    long long last_column_;
    long long last_row_;
};

// A run of columns, inclusive; empty when first > last.
struct ColumnRun {
    long long first = 0;
    long long last = -1;
};

// The directions from the centre that an arc or sector covers: those
// counter-clockwise of the ray through its start point and clockwise of
// the ray through its end point. The rays pass through the rounded end
// points, so the arc's pixels run from one end point to the other and a
// sector's fill meets its radius lines. Pixels on a ray belong to the
// wedge.
class Wedge {
public:
    Wedge(const ArcSweep& arc, long long a, long long b); // radii >= 1

    bool contains(double x, double y) const;

    // The columns of row y, cut to [first, last], that lie in the wedge:
    // at most two runs; returns how many.
    int row_runs(long long y, long long first, long long last, std::array<ColumnRun, 2>& runs) const;

private:
    // The points p with n.x * p.x + n.y * p.y >= 0.
    struct HalfPlane {
        double x = 0.0;
        double y = 0.0;
    };
    static bool inside(const HalfPlane& n, double x, double y);
    static ColumnRun inside_columns(const HalfPlane& n, long long y, long long first, long long last);

    enum class Shape {
        everything, // the whole turn
        nothing,    // a single direction: no pixel but the end points
        convex,     // up to half a turn: inside all three half-planes
        reflex,     // over half a turn: inside either bounding half-plane
    };
    Shape shape_ = Shape::everything;
    HalfPlane after_start_;
    HalfPlane before_end_;
    HalfPlane facing_; // the side the wedge opens towards, for convex ones
};

namespace {

long long normalised_degrees(long long degrees)
{
    const long long d = degrees % 360;
    return d < 0 ? d + 360 : d;
}

double radians(long long degrees) { return static_cast<double>(degrees) * (std::numbers::pi / 180.0); }

// Far beyond any screen coordinate, yet leaves room for sums of a few
// such values in 64 bits.
constexpr double pixel_limit = 4.0e18;

// floor or ceil of v after cutting it to [low - 1, high + 1]; a value a
// hair off a whole number counts as that number, so a pixel lying on a
// ray is not lost to rounding.
long long floor_within(double v, long long low, long long high)
{
    v = std::clamp(v, static_cast<double>(low) - 1.0, static_cast<double>(high) + 1.0);
    return static_cast<long long>(std::floor(v + 1e-9 * (1.0 + std::fabs(v))));
}

long long ceil_within(double v, long long low, long long high)
{
    v = std::clamp(v, static_cast<double>(low) - 1.0, static_cast<double>(high) + 1.0);
    return static_cast<long long>(std::ceil(v - 1e-9 * (1.0 + std::fabs(v))));
}

} // namespace

Direction direction_of(long long degrees)
{
    const long long d = normalised_degrees(degrees);
    const long long within = d % 90;
    double c = 0.0;
    double s = 0.0;
    if (within <= 45) {
        c = std::cos(radians(within));
        s = std::sin(radians(within));
    } else {
        c = std::sin(radians(90 - within));
        s = std::cos(radians(90 - within));
    }
    if (within == 30)
        s = 0.5;
    if (within == 60)
        c = 0.5;
    switch (d / 90) {
    case 0: return {c, s};
    case 1: return {-s, c};
    case 2: return {-c, -s};
    default: return {s, -c};
    }
}

ArcSweep arc_sweep(long long start, long long end)
{
    ArcSweep arc;
    arc.start = normalised_degrees(start);
    arc.end = normalised_degrees(end);
    // end - start in unsigned arithmetic is exact whenever end >= start.
    const bool full_turn =
        end >= start && static_cast<unsigned long long>(end) - static_cast<unsigned long long>(start) >= 360;
    arc.sweep = full_turn ? 360 : normalised_degrees(arc.end - arc.start);
    return arc;
}

long long round_to_pixel(double v)
{
    if (std::isnan(v))
        return 0;
    return std::llround(std::clamp(v, -pixel_limit, pixel_limit));
}

Offset point_on_ellipse(long long a, long long b, Direction d)
{
    return {round_to_pixel(static_cast<double>(a) * d.x), round_to_pixel(static_cast<double>(b) * d.y)};
}

ArcEnds arc_ends(long long a, long long b, const ArcSweep& arc)
{
    return {point_on_ellipse(a, b, direction_of(arc.start)), point_on_ellipse(a, b, direction_of(arc.end))};
}

// ---- One quadrant ------------------------------------------------------

EllipseQuadrant::EllipseQuadrant(long long a, long long b) : a_(a), b_(b)
{
    // The curve's slope is 1 at (a^2, b^2) / hypot(a, b).
    const double da = static_cast<double>(a);
    const double db = static_cast<double>(b);
    const double h = std::hypot(da, db);
    last_column_ = std::clamp<long long>(static_cast<long long>(std::floor(std::min(da * (da / h), da))), 0, a);
    last_row_ = std::clamp<long long>(static_cast<long long>(std::floor(std::min(db * (db / h), db))), 0, b);
}

long long EllipseQuadrant::height_at(long long x) const
{
    x = std::clamp<long long>(x, 0, a_);
    // (a - x)(a + x) rather than a^2 - x^2 keeps precision near the ends.
    const double root = std::sqrt(static_cast<double>(a_ - x) * (static_cast<double>(a_) + static_cast<double>(x)));
    return round_to_pixel(static_cast<double>(b_) * (root / static_cast<double>(a_)));
}

long long EllipseQuadrant::width_at(long long y) const
{
    y = std::clamp<long long>(y, 0, b_);
    const double root = std::sqrt(static_cast<double>(b_ - y) * (static_cast<double>(b_) + static_cast<double>(y)));
    return round_to_pixel(static_cast<double>(a_) * (root / static_cast<double>(b_)));
}

bool EllipseQuadrant::junction(Offset& pixel) const
{
    const long long column_end_y = height_at(last_column_);
    const long long row_end_x = width_at(last_row_);
    const long long gap_x = row_end_x - last_column_;
    const long long gap_y = column_end_y - last_row_;
    if (gap_x >= -1 && gap_x <= 1 && gap_y >= -1 && gap_y <= 1)
        return false;
    pixel = {last_column_ + gap_x / 2, last_row_ + gap_y / 2};
    return true;
}

// ---- Wedge of directions -----------------------------------------------

Wedge::Wedge(const ArcSweep& arc, long long a, long long b)
{
    if (arc.whole())
        return;
    const auto [start_point, end_point] = arc_ends(a, b, arc);
    const double sx = static_cast<double>(start_point.x);
    const double sy = static_cast<double>(start_point.y);
    const double ex = static_cast<double>(end_point.x);
    const double ey = static_cast<double>(end_point.y);
    const double cross = sx * ey - sy * ex;
    const bool same_point = start_point.x == end_point.x && start_point.y == end_point.y;
    if (arc.sweep == 0 || (same_point && arc.sweep < 180)) {
        shape_ = Shape::nothing;
        return;
    }
    // Rounding can move the rays across each other on a tiny ellipse; the
    // rays, not the angles, decide which side the wedge lies on.
    shape_ = cross > 0.0 || (cross == 0.0 && arc.sweep < 180) ? Shape::convex : Shape::reflex;
    after_start_ = {-sy, sx};
    before_end_ = {ey, -ex};
    const double start_length = std::hypot(sx, sy);
    const double end_length = std::hypot(ex, ey);
    if (start_length > 0.0 && end_length > 0.0)
        facing_ = {sx / start_length + ex / end_length, sy / start_length + ey / end_length};
}

bool Wedge::inside(const HalfPlane& n, double x, double y)
{
    const double tolerance = 1e-9 * (std::fabs(n.x * x) + std::fabs(n.y * y));
    return n.x * x + n.y * y >= -tolerance;
}

bool Wedge::contains(double x, double y) const
{
    switch (shape_) {
    case Shape::everything: return true;
    case Shape::nothing: return false;
    case Shape::convex: return inside(after_start_, x, y) && inside(before_end_, x, y) && inside(facing_, x, y);
    case Shape::reflex: return inside(after_start_, x, y) || inside(before_end_, x, y);
    }
    return false;
}

ColumnRun Wedge::inside_columns(const HalfPlane& n, long long y, long long first, long long last)
{
    // n.x * x >= -n.y * y along row y.
    const double c = -n.y * static_cast<double>(y);
    if (n.x == 0.0)
        return c <= 0.0 ? ColumnRun{first, last} : ColumnRun{};
    const double bound = c / n.x;
    if (n.x > 0.0)
        return {std::max(first, ceil_within(bound, first, last)), last};
    return {first, std::min(last, floor_within(bound, first, last))};
}

int Wedge::row_runs(long long y, long long first, long long last, std::array<ColumnRun, 2>& runs) const
{
    if (first > last || shape_ == Shape::nothing)
        return 0;
    if (shape_ == Shape::everything) {
        runs[0] = {first, last};
        return 1;
    }
    const ColumnRun a = inside_columns(after_start_, y, first, last);
    const ColumnRun b = inside_columns(before_end_, y, first, last);
    if (shape_ == Shape::convex) {
        const ColumnRun c = inside_columns(facing_, y, first, last);
        runs[0] = {std::max({a.first, b.first, c.first}), std::min({a.last, b.last, c.last})};
        return runs[0].first <= runs[0].last ? 1 : 0;
    }
    int count = 0;
    for (const ColumnRun& r : {a, b})
        if (r.first <= r.last)
            runs[static_cast<std::size_t>(count++)] = r;
    if (count == 2 && runs[0].first <= runs[1].last + 1 && runs[1].first <= runs[0].last + 1) {
        runs[0] = {std::min(runs[0].first, runs[1].first), std::max(runs[0].last, runs[1].last)};
        count = 1;
    }
    return count;
}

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

// The two end points, thickened across the curve as it runs there.
void draw_end_points(const PlacedEllipse& e, const ArcSweep& arc)
{
    for (const long long angle : {arc.start, arc.end}) {
        const Direction d = direction_of(angle);
        const Offset p = point_on_ellipse(e.a, e.b, d);
        // Tangent (-a sin, b cos): flat when its rise is below its run.
        const bool flat = std::fabs(static_cast<double>(e.b) * d.x) <= std::fabs(static_cast<double>(e.a) * d.y);
        if (flat)
            plot_across_rows(e, e.screen_x(p.x), e.screen_y(p.y));
        else
            plot_across_columns(e, e.screen_x(p.x), e.screen_y(p.y));
    }
}

void draw_outline(const PlacedEllipse& e, const ArcSweep& arc)
{
    if (e.clip.x0 > e.clip.x1 || e.clip.y0 > e.clip.y1)
        return;
    draw_end_points(e, arc);
    if (arc.sweep == 0)
        return;
    if (e.a == 0 || e.b == 0) {
        draw_flat_outline(e, arc);
        return;
    }
    const EllipseQuadrant q(e.a, e.b);
    const Wedge wedge(arc, e.a, e.b);
    const auto on_arc = [&](long long dx, long long dy) {
        return arc.whole() ||
               wedge.contains(static_cast<double>(dx), static_cast<double>(dy));
    };

    // Flat parts: one pixel per column, above and below the centre.
    const long long x_first = std::max<long long>(e.clip.x0, e.cx - q.last_column());
    const long long x_last = std::min<long long>(e.clip.x1, e.cx + q.last_column());
    for (long long x = x_first; x <= x_last; ++x) {
        const long long dx = x - e.cx;
        const long long h = q.height_at(std::llabs(dx));
        if (on_arc(dx, h))
            plot_across_rows(e, x, e.screen_y(h));
        if (on_arc(dx, -h))
            plot_across_rows(e, x, e.screen_y(-h));
    }

    // Steep parts: one pixel per row, left and right of the centre.
    const long long y_first = std::max<long long>(e.clip.y0, e.cy - q.last_row());
    const long long y_last = std::min<long long>(e.clip.y1, e.cy + q.last_row());
    for (long long y = y_first; y <= y_last; ++y) {
        const long long dy = e.cy - y;
        const long long w = q.width_at(std::llabs(dy));
        if (on_arc(w, dy))
            plot_across_columns(e, e.screen_x(w), y);
        if (on_arc(-w, dy))
            plot_across_columns(e, e.screen_x(-w), y);
    }

    Offset j;
    if (q.junction(j))
        for (const long long sx : {1LL, -1LL})
            for (const long long sy : {1LL, -1LL})
                if (on_arc(sx * j.x, sy * j.y))
                    plot_across_rows(e, e.screen_x(sx * j.x), e.screen_y(sy * j.y));
}

// Rows of the ellipse's interior inside the wedge, in the fill style.
void fill_interior(const PlacedEllipse& e, const ArcSweep& arc)
{
    if (e.a <= 0 || e.b <= 0 || arc.sweep == 0)
        return;
    const EllipseQuadrant q(e.a, e.b);
    const Wedge wedge(arc, e.a, e.b);
    const long long y_first = std::max<long long>(e.clip.y0, e.cy - e.b);
    const long long y_last = std::min<long long>(e.clip.y1, e.cy + e.b);
    std::array<ColumnRun, 2> runs;
    for (long long y = y_first; y <= y_last; ++y) {
        const long long dy = e.cy - y;
        const long long w = q.width_at(std::llabs(dy));
        const int count = wedge.row_runs(dy, -w, w, runs);
        for (int i = 0; i < count; ++i) {
            const ColumnRun& r = runs[static_cast<std::size_t>(i)];
            fill_span(e.s, e.clip, y, e.screen_x(r.first), e.screen_x(r.last));
        }
    }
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

void draw_elliptic_arc(GraphicsState& s, long long x, long long y, long long start, long long end, long long xr,
                       long long yr)
{
    if (xr < 0 || yr < 0)
        return;
    const ArcSweep arc = arc_sweep(start, end);
    record_arc(s, x, y, arc_ends(xr, yr, arc));
    draw_outline(place(s, x, y, xr, yr), arc);
}

void fill_ellipse(GraphicsState& s, long long x, long long y, long long xr, long long yr)
{
    if (xr < 0 || yr < 0)
        return;
    const ArcSweep whole = arc_sweep(0, 360);
    const PlacedEllipse e = place(s, x, y, xr, yr);
    fill_interior(e, whole);
    draw_outline(e, whole);
}

void fill_sector(GraphicsState& s, long long x, long long y, long long start, long long end, long long xr,
                 long long yr)
{
    if (xr < 0 || yr < 0)
        return;
    const ArcSweep arc = arc_sweep(start, end);
    const ArcEnds ends = arc_ends(xr, yr, arc);
    record_arc(s, x, y, ends);
    const PlacedEllipse e = place(s, x, y, xr, yr);
    fill_interior(e, arc);
    draw_outline(e, arc);
    if (arc.whole())
        return;
    const SolidLineStyle solid(s);
    draw_line(s, x, y, x + ends.start.x, y - ends.start.y);
    if (arc.sweep != 0)
        draw_line(s, x, y, x + ends.end.x, y - ends.end.y);
}

} // namespace former

namespace {

namespace platform = plotshow::platform;
using plotshow::testing::GraphicsSession;

// ---- The curve, column by column -----------------------------------------

// Walks t over 0..a upward and downward, jumps about, takes runs from
// random starts mixed with single steps, and checks each
// step against the square root form, which the stepping must reproduce
// exactly, ties and near ties included.
void expect_steps_match(long long a, long long b, std::mt19937_64& random)
{
    const former::EllipseQuadrant reference(a, b);
    platform::CurveSteps up(a, b);
    platform::CurveSteps down(a, b);
    platform::CurveSteps jumping(a, b);
    for (long long t = 0; t <= a; ++t) {
        ASSERT_EQ(up.at(t), reference.height_at(t)) << "a " << a << " b " << b << " t " << t << " upward";
        ASSERT_EQ(down.at(a - t), reference.height_at(a - t)) << "a " << a << " b " << b << " t " << a - t;
    }
    std::uniform_int_distribution<long long> anywhere(-2, a + 2);
    for (int i = 0; i < 64; ++i) {
        const long long t = anywhere(random);
        ASSERT_EQ(jumping.at(t), reference.height_at(t)) << "a " << a << " b " << b << " t " << t << " jump";
    }
    // Runs from anywhere, of any length, each followed by single steps
    // either way from where it ended, on one object.
    platform::CurveSteps running(a, b);
    std::uniform_int_distribution<long long> start(0, a);
    std::vector<long long> values;
    for (int i = 0; i < 16; ++i) {
        const long long first = start(random);
        const long long count = std::uniform_int_distribution<long long>(1, a - first + 1)(random);
        values.assign(static_cast<std::size_t>(count), -1);
        running.run(first, count, values.data());
        for (long long k = 0; k < count; ++k)
            ASSERT_EQ(values[static_cast<std::size_t>(k)], reference.height_at(first + k))
                << "a " << a << " b " << b << " run from " << first << " of " << count << " at " << first + k;
        const long long end = first + count - 1;
        const long long next = i % 2 == 0 ? std::min(a, end + 1) : std::max(0LL, end - 1);
        ASSERT_EQ(running.at(next), reference.height_at(next)) << "a " << a << " b " << b << " after run, t " << next;
    }
}

TEST(CurveSteps, EveryOffsetOfEverySmallEllipseMatchesTheSquareRootForm)
{
    std::mt19937_64 random(1);
    for (long long a = 1; a <= 96; ++a)
        for (long long b = 1; b <= 96; ++b)
            expect_steps_match(a, b, random);
}

TEST(CurveSteps, LargeAndFarRadiiMatchTheSquareRootForm)
{
    std::mt19937_64 random(2);
    // Around the integer paths' limit, and beyond it where only the
    // floating-point form serves.
    const long long limit = platform::exact_radius_limit;
    std::uniform_int_distribution<long long> large(97, limit + 64);
    for (int i = 0; i < 120; ++i)
        expect_steps_match(large(random), large(random), random);
    for (const auto& [a, b] : std::vector<std::pair<long long, long long>>{
             {limit, limit}, {limit, 1}, {1, limit}, {limit + 1, limit}, {limit, limit + 1}, {limit - 1, 3}})
        expect_steps_match(a, b, random);
    // A huge radius, near its ends and around its middle.
    for (const long long a : {1LL << 31, (1LL << 40) + 7}) {
        const former::EllipseQuadrant reference(a, 1000);
        platform::CurveSteps steps(a, 1000);
        for (const long long start : {0LL, a / 2, a - 300})
            for (long long t = start; t <= std::min(a, start + 300); ++t)
                ASSERT_EQ(steps.at(t), reference.height_at(t)) << "a " << a << " t " << t;
        std::array<long long, 64> run{};
        steps.run(a - 63, 64, run.data());
        for (long long k = 0; k < 64; ++k)
            ASSERT_EQ(run[static_cast<std::size_t>(k)], reference.height_at(a - 63 + k)) << "a " << a << " run";
    }
}

// Requests in any order, beside, inside, across and far from what a curve
// already knows, on more curves than are kept at once, so that slots are
// reused: every value asked for is the square root form's.
TEST(CurveCache, KeptValuesMatchTheSquareRootFormWhateverTheOrderOfRequests)
{
    const long long limit = platform::exact_radius_limit;
    const std::vector<std::pair<long long, long long>> radii{
        {1, 1}, {137, 103}, {103, 137}, {60, 60}, {limit, limit}, {limit, 1}, {1, limit}, {2999, 17}};
    ASSERT_GT(radii.size(), platform::CurveCache::slot_count);
    std::vector<former::EllipseQuadrant> references;
    for (const auto& [a, b] : radii)
        references.emplace_back(a, b);
    std::mt19937_64 random(4);
    platform::CurveCache cache;
    for (int i = 0; i < 600; ++i) {
        // Mostly the last few curves, now and then any of them.
        const std::size_t which = std::uniform_int_distribution<int>(0, 3)(random) == 0
                                      ? std::uniform_int_distribution<std::size_t>(0, radii.size() - 1)(random)
                                      : std::uniform_int_distribution<std::size_t>(0, 4)(random);
        const auto [a, b] = radii[which];
        long long lo = 0;
        long long hi = 0;
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: lo = hi = std::uniform_int_distribution<int>(0, 1)(random) == 0 ? 0 : a; break;
        case 1:
            lo = std::uniform_int_distribution<long long>(0, a)(random);
            hi = std::min(a, lo + std::uniform_int_distribution<long long>(0, 3)(random));
            break;
        default:
            lo = std::uniform_int_distribution<long long>(0, a)(random);
            hi = std::uniform_int_distribution<long long>(0, a)(random);
            if (lo > hi)
                std::swap(lo, hi);
        }
        const std::uint16_t* values = cache.values(a, b, lo, hi);
        for (long long t = lo; t <= hi; ++t)
            ASSERT_EQ(values[t], references[which].height_at(t))
                << "request " << i << ": a " << a << " b " << b << " offsets " << lo << ".." << hi << " at " << t;
    }
}

// ---- Whole shapes on the screen ------------------------------------------

enum class Shape { arc, fill_ellipse, sector };

struct Drawn {
    std::vector<std::uint8_t> screen;
    platform::ArcCoords arc;
};

struct Case {
    Shape shape;
    long long x;
    long long y;
    long long start;
    long long end;
    long long xr;
    long long yr;
};

std::string describe(const Case& c)
{
    const char* names[] = {"arc", "fill_ellipse", "sector"};
    const platform::GraphicsState& s = platform::state();
    return std::string(names[static_cast<int>(c.shape)]) + " at (" + std::to_string(c.x) + ", " +
           std::to_string(c.y) + ") angles " + std::to_string(c.start) + ".." + std::to_string(c.end) + " radii " +
           std::to_string(c.xr) + " x " + std::to_string(c.yr) + " viewport " + std::to_string(s.viewport.left) +
           "," + std::to_string(s.viewport.top) + "," + std::to_string(s.viewport.right) + "," +
           std::to_string(s.viewport.bottom) + (s.viewport.clip ? " clipped" : " unclipped") + " thickness " +
           std::to_string(s.line.thickness);
}

template <typename Draw>
Drawn drawn_by(Draw draw)
{
    plotshow::testing::fill_screen(0);
    platform::GraphicsState& s = platform::state();
    s.last_arc = {1, 2, 3, 4, 5, 6};
    draw(s);
    return {plotshow::testing::screen_copy(), s.last_arc};
}

void expect_same_as_before(const Case& c)
{
    const auto now = drawn_by([&](platform::GraphicsState& s) {
        switch (c.shape) {
        case Shape::arc: platform::draw_elliptic_arc(s, c.x, c.y, c.start, c.end, c.xr, c.yr); break;
        case Shape::fill_ellipse: platform::fill_ellipse(s, c.x, c.y, c.xr, c.yr); break;
        case Shape::sector: platform::fill_sector(s, c.x, c.y, c.start, c.end, c.xr, c.yr); break;
        }
    });
    const auto before = drawn_by([&](platform::GraphicsState& s) {
        switch (c.shape) {
        case Shape::arc: former::draw_elliptic_arc(s, c.x, c.y, c.start, c.end, c.xr, c.yr); break;
        case Shape::fill_ellipse: former::fill_ellipse(s, c.x, c.y, c.xr, c.yr); break;
        case Shape::sector: former::fill_sector(s, c.x, c.y, c.start, c.end, c.xr, c.yr); break;
        }
    });
    const auto differs = std::mismatch(now.screen.begin(), now.screen.end(), before.screen.begin());
    if (differs.first != now.screen.end()) {
        const auto at = differs.first - now.screen.begin();
        const int width = plotshow::testing::screen_width();
        FAIL() << describe(c) << ": pixel (" << at % width << ", " << at / width << ") is "
               << int{*differs.first} << ", was " << int{*differs.second};
    }
    const auto& a = now.arc;
    const auto& b = before.arc;
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.x_start == b.x_start && a.y_start == b.y_start &&
                a.x_end == b.x_end && a.y_end == b.y_end)
        << describe(c) << ": arc coordinates differ";
}

struct ScreenBox {
    int left, top, right, bottom;
};

// A random box on a width x height screen, its corners in order.
ScreenBox random_box(std::mt19937_64& random, int width, int height)
{
    std::uniform_int_distribution<int> across(0, width - 1);
    std::uniform_int_distribution<int> down(0, height - 1);
    int l = across(random);
    int r = across(random);
    int t = down(random);
    int b = down(random);
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    return {l, t, r, b};
}

long long radius_of(std::mt19937_64& random)
{
    const long long limit = platform::exact_radius_limit;
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0: return std::uniform_int_distribution<long long>(0, 3)(random);
    case 1:
    case 2:
    case 3: return std::uniform_int_distribution<long long>(0, 60)(random);
    case 4:
    case 5: return std::uniform_int_distribution<long long>(60, 400)(random);
    case 6: return std::uniform_int_distribution<long long>(400, 3000)(random);
    case 7: return std::uniform_int_distribution<long long>(limit - 40, limit + 40)(random);
    case 8: return std::uniform_int_distribution<long long>(3000, 100000)(random);
    default: return std::uniform_int_distribution<long long>(100000, INT_MAX)(random);
    }
}

long long angle_of(std::mt19937_64& random)
{
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0: return 15 * std::uniform_int_distribution<long long>(-30, 30)(random);
    case 1: return std::uniform_int_distribution<long long>(INT_MIN, INT_MAX)(random);
    default: return std::uniform_int_distribution<long long>(-720, 720)(random);
    }
}

// Where the centre lies: on the screen, near its edges, or so far away
// that only the edge of a huge shape reaches the clip.
long long centre_of(std::mt19937_64& random, int size)
{
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0: return std::uniform_int_distribution<long long>(-3000, size + 3000)(random);
    case 1: return std::uniform_int_distribution<long long>(INT_MIN / 2, INT_MAX / 2)(random);
    default: return std::uniform_int_distribution<long long>(-20, size + 20)(random);
    }
}

TEST(EllipseSameness, RandomShapesDrawTheSamePixelsAsTheSquareRootForm)
{
    const GraphicsSession session;
    std::mt19937_64 random(3);
    const int width = plotshow::testing::screen_width();
    const int height = plotshow::testing::screen_height();
    platform::GraphicsState& s = platform::state();
    for (int i = 0; i < 2500; ++i) {
        // A viewport that clips, one that does not, or a one-pixel one.
        const auto [l, t, r, b] = random_box(random, width, height);
        const int kind = std::uniform_int_distribution<int>(0, 5)(random);
        if (kind == 0)
            setviewport(0, 0, width - 1, height - 1, 1);
        else if (kind == 1)
            setviewport(l, t, l, t, 1);
        else
            setviewport(l, t, r, b, kind == 2 ? 0 : 1);
        setlinestyle(SOLID_LINE, 0, std::uniform_int_distribution<int>(0, 1)(random) == 0 ? 1 : 3);
        setfillstyle(std::uniform_int_distribution<int>(0, 1)(random) == 0 ? SOLID_FILL : HATCH_FILL, 4);
        setcolor(14);
        const long long xr = radius_of(random);
        // Circles, and ellipses of any aspect.
        const long long yr = std::uniform_int_distribution<int>(0, 2)(random) == 0 ? xr : radius_of(random);
        const Case c{static_cast<Shape>(std::uniform_int_distribution<int>(0, 2)(random)),
                     centre_of(random, width) - s.viewport.left,
                     centre_of(random, height) - s.viewport.top,
                     angle_of(random),
                     angle_of(random),
                     xr,
                     yr};
        expect_same_as_before(c);
        if (::testing::Test::HasFailure())
            return;
    }
}

// Sweeps next to a half turn, where the two rays are nearly opposite, and
// the empty and full ones, on the radii of the charts' pies.
TEST(EllipseSameness, SweepsAroundAHalfTurnAndTheEmptyAndFullOnes)
{
    const GraphicsSession session;
    setfillstyle(SOLID_FILL, 4);
    setcolor(14);
    for (const long long r : {1LL, 2LL, 5LL, 44LL, 60LL, 137LL})
        for (const long long start : {0LL, 1LL, 29LL, 44LL, 90LL, 134LL, 271LL})
            for (const long long sweep : {0LL, 1LL, 89LL, 90LL, 91LL, 179LL, 180LL, 181LL, 359LL, 360LL, 361LL})
                for (const long long yr : {r, r * 3 / 4, r + 7}) {
                    expect_same_as_before({Shape::sector, 320, 240, start, start + sweep, r, yr});
                    expect_same_as_before({Shape::arc, 320, 240, start, start + sweep, r, yr});
                    if (::testing::Test::HasFailure())
                        return;
                }
}

// One ellipse drawn again and again, as a pie's slices and arcs are, under
// clips and centres that show a different part of it each time, among more
// ellipses than the session keeps curves for: the values kept from one
// call serve the next ones exactly.
TEST(EllipseSameness, EllipsesDrawnAgainUnderOtherClipsAndCentres)
{
    const GraphicsSession session;
    std::mt19937_64 random(5);
    const int width = plotshow::testing::screen_width();
    const int height = plotshow::testing::screen_height();
    const std::vector<std::pair<long long, long long>> radii{{80, 60}, {60, 80}, {80, 80}, {5, 3},
                                                             {400, 250}, {1, 2}, {3000, 2900}};
    setcolor(14);
    for (int i = 0; i < 1500; ++i) {
        const auto [xr, yr] = radii[std::uniform_int_distribution<std::size_t>(0, i % 3 == 0 ? radii.size() - 1 : 2)(random)];
        const auto [l, t, r, b] = random_box(random, width, height);
        setviewport(l, t, r, b, std::uniform_int_distribution<int>(0, 4)(random) == 0 ? 0 : 1);
        setlinestyle(SOLID_LINE, 0, std::uniform_int_distribution<int>(0, 2)(random) == 0 ? 3 : 1);
        setfillstyle(std::uniform_int_distribution<int>(0, 1)(random) == 0 ? SOLID_FILL : HATCH_FILL, 4);
        platform::GraphicsState& s = platform::state();
        const long long x = std::uniform_int_distribution<long long>(-xr - 20, width + xr + 20)(random);
        const long long y = std::uniform_int_distribution<long long>(-yr - 20, height + yr + 20)(random);
        const Case c{static_cast<Shape>(std::uniform_int_distribution<int>(0, 2)(random)),
                     x - s.viewport.left,
                     y - s.viewport.top,
                     angle_of(random),
                     angle_of(random),
                     xr,
                     yr};
        expect_same_as_before(c);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace

// Ellipses so flat (or so narrow) that the curve's first and last pixels
// lie on an axis, under wedges whose rays run along an axis or near one:
// pixels on a ray belong to the wedge, pixels on the axis beyond it do not.
TEST(EllipseSameness, FlatEllipsesUnderWedgesAlongTheAxes)
{
    const GraphicsSession session;
    setfillstyle(SOLID_FILL, 4);
    setcolor(14);
    for (const auto& [xr, yr] : std::vector<std::pair<long long, long long>>{{50, 1}, {1, 50}, {200, 2}, {3, 90}, {7, 1}})
        for (const long long start : {0LL, 1LL, 89LL, 90LL, 91LL, 179LL, 180LL, 181LL, 269LL, 270LL, 271LL, 359LL})
            for (const long long sweep : {1LL, 45LL, 90LL, 120LL, 177LL, 178LL})
                for (const Shape shape : {Shape::arc, Shape::sector}) {
                    expect_same_as_before({shape, 320, 240, start, start + sweep, xr, yr});
                    if (::testing::Test::HasFailure())
                        return;
                }
}
