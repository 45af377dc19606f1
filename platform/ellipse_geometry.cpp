#include "ellipse_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plotshow::platform {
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

long long round_far_to_pixel(double v)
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

// ---- Stepping along the curve -----------------------------------------

CurveSteps::CurveSteps(long long a, long long b) : a_(a), b_(b)
{
    if (a < 1 || b < 1 || a > exact_radius_limit || b > exact_radius_limit)
        return;
    step_limit_ = a;
    a2_ = a * a;
    four_b2_ = 4 * b * b;
    // The floating-point form is off by at most 2^-37 of a pixel here,
    // and a difference d puts the curve at least d / (4 a^2 (2b + 1))
    // from m - 1/2; beyond 2^-30 both forms round alike.
    near_ = (4 * a2_ * (2 * b + 1)) >> 30;
}

long long CurveSteps::far(long long t)
{
    t = std::clamp<long long>(t, 0, a_);
    last_t_ = t;
    // (a - t)(a + t) rather than a^2 - t^2 keeps precision near the ends.
    const double root = std::sqrt(static_cast<double>(a_ - t) * (static_cast<double>(a_) + static_cast<double>(t)));
    last_value_ = round_to_pixel(static_cast<double>(b_) * (root / static_cast<double>(a_)));
    if (step_limit_ >= 0) {
        scaled_ = four_b2_ * (a2_ - t * t);
        low_ = boundary(last_value_);
        high_ = boundary(last_value_ + 1);
    }
    return last_value_;
}

void CurveSteps::run(long long first, long long count, long long* out)
{
    out[0] = at(first);
    if (count == 1)
        return;
    if (step_limit_ < 0 || first < 0 || first + count - 1 > step_limit_) {
        for (long long i = 1; i < count; ++i)
            out[i] = at(first + i);
        return;
    }
    // at() for every later t, with its state in locals: 4 b^2 (a^2 - t^2)
    // falls by 4 b^2 (2t + 1) from t to t + 1.
    long long t = last_t_;
    long long k = last_value_;
    long long scaled = scaled_;
    long long low = low_;
    long long high = high_;
    long long fall = four_b2_ * (2 * t + 1);
    const long long fall_step = 2 * four_b2_;
    const long long near = near_;
    for (long long i = 1; i < count; ++i) {
        ++t;
        scaled -= fall;
        fall += fall_step;
        int steps = 0;
        while (k > 0 && scaled < low && steps < 8) {
            --k;
            high = low;
            low = boundary(k);
            ++steps;
        }
        if ((k > 0 && scaled - low <= near) || high - scaled <= near) {
            k = far(t);
            scaled = scaled_;
            low = low_;
            high = high_;
        }
        out[i] = k;
    }
    last_t_ = t;
    last_value_ = k;
    scaled_ = scaled;
    low_ = low;
    high_ = high;
}

RayBound::RayBound(long long nx, long long ny, long long y, long long step)
    : nx_(nx), product_(ny * y), product_step_(ny * step), divisor_(nx < 0 ? -nx : (nx > 0 ? nx : 1))
{
    // Whole numbers within exact_radius_limit: the products fit 64 bits
    // with room to spare, so the division needs no wider type.
    const auto floor_quotient = [this](long long n) {
        const long long q = n / divisor_;
        return n % divisor_ != 0 && n < 0 ? q - 1 : q;
    };
    quotient_ = floor_quotient(product_);
    remainder_ = product_ - quotient_ * divisor_;
    quotient_step_ = floor_quotient(product_step_);
    remainder_step_ = product_step_ - quotient_step_ * divisor_;
}

// ---- Wedge of directions -----------------------------------------------

Wedge::Wedge(const ArcSweep& arc, long long a, long long b) : Wedge(arc, arc.whole() ? ArcEnds{} : arc_ends(a, b, arc), a, b) {}

Wedge::Wedge(const ArcSweep& arc, const ArcEnds& ends, long long a, long long b)
{
    exact_ = a <= exact_radius_limit && b <= exact_radius_limit;
    if (arc.whole())
        return;
    const auto& [start_point, end_point] = ends;
    start_x_ = start_point.x;
    start_y_ = start_point.y;
    end_x_ = end_point.x;
    end_y_ = end_point.y;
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
    // Rays at least two degrees short of a half turn (cos 178 degrees is
    // -0.99939): a point between them lies at least cos 89 degrees, 0.017
    // of its distance, inside facing_, and at least 0.017 pixels of every
    // row, far beyond the tolerance of the test.
    needs_facing_ = !(cross > 0.0 && sx * ex + sy * ey > -0.999 * start_length * end_length);
}

bool Wedge::contains_far(double x, double y) const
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

Wedge::Box Wedge::extent(long long a, long long b) const
{
    const Box whole{-a, a, -b, b};
    const bool ray_lengths = (start_x_ != 0 || start_y_ != 0) && (end_x_ != 0 || end_y_ != 0);
    // Beyond exact_radius_limit the tolerance of the tests widens the
    // wedge a little past its rays; it is then not narrowed at all.
    if (!exact_ || shape_ != Shape::convex || !ray_lengths)
        return whole;
    // A convex wedge cut to the box is a convex polygon: the centre, where
    // each ray leaves the box, and the corners of the box between them.
    double x0 = 0.0;
    double x1 = 0.0;
    double y0 = 0.0;
    double y1 = 0.0;
    const auto take = [&](double x, double y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    };
    const double da = static_cast<double>(a);
    const double db = static_cast<double>(b);
    for (const auto& [rx, ry] : {std::pair{start_x_, start_y_}, std::pair{end_x_, end_y_}}) {
        const double fx = static_cast<double>(rx);
        const double fy = static_cast<double>(ry);
        const double reach = std::min(rx != 0 ? da / std::fabs(fx) : HUGE_VAL, ry != 0 ? db / std::fabs(fy) : HUGE_VAL);
        take(fx * reach, fy * reach);
    }
    for (const long long sx : {-a, a})
        for (const long long sy : {-b, b})
            if (contains(sx, sy))
                take(static_cast<double>(sx), static_cast<double>(sy));
    // One pixel to spare against the rounding of the ray ends.
    return {std::max(-a, static_cast<long long>(std::floor(x0)) - 1), std::min(a, static_cast<long long>(std::ceil(x1)) + 1),
            std::max(-b, static_cast<long long>(std::floor(y0)) - 1), std::min(b, static_cast<long long>(std::ceil(y1)) + 1)};
}

int Wedge::row_runs(long long y, long long first, long long last, std::array<ColumnRun, 2>& runs) const
{
    if (first > last || shape_ == Shape::nothing)
        return 0;
    if (shape_ == Shape::everything) {
        runs[0] = {first, last};
        return 1;
    }
    return combine(inside_columns(after_start_, y, first, last), inside_columns(before_end_, y, first, last), y,
                   first, last, runs);
}


// Within exact_radius_limit each ray's bound on a row is a whole-number
// quotient: what inside_columns gives there, since its tolerance never
// reaches the distance from the bound to the next whole number.
Wedge::Rows::Rows(const Wedge& wedge, long long y, long long step) : wedge_(wedge), y_(y), step_(step)
{
    if (wedge.exact_) {
        after_start_ = RayBound(-wedge.start_y_, wedge.start_x_, y, step);
        before_end_ = RayBound(wedge.end_y_, -wedge.end_x_, y, step);
    }
}


} // namespace plotshow::platform
