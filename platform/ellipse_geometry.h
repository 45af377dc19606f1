// The geometry under ellipse outlines and fills: directions of whole
// degrees, the sweep of an arc, the pixel nearest the curve in a column or
// a row, and the wedge of directions an arc or sector covers. Offsets are
// from the centre with y pointing up, as angles are measured.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace plotshow::platform {

// cos and sin of a whole number of degrees (any value). Every quadrant
// repeats the first and mirror angles share one computation, so values
// agree exactly between angles that must agree; 0, 30, 60 and 90 degrees
// give their exact rational values.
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
long long round_far_to_pixel(double v);
inline long long round_to_pixel(double v)
{
    // Below 2^52 the truncation and the fraction left over are exact, so
    // this is the library rounding without its call; NaN fails the test.
    if (std::fabs(v) < 0x1p52) {
        const auto whole = static_cast<long long>(v);
        const double fraction = v - static_cast<double>(whole);
        return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
    }
    return round_far_to_pixel(v);
}

// Radii up to this many pixels take the integer paths below: every
// product of two offsets then stays far inside the exact range of a
// double, and the floating-point forms give exactly the integer answers.
inline constexpr long long exact_radius_limit = 1LL << 14;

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

// round(b sqrt(1 - t^2 / a^2)) for 0 <= t <= a (radii >= 1), the pixel
// nearest the curve at offset t from the centre: EllipseQuadrant's
// height_at for (a, b) and its width_at for (b, a). Asked for t next to
// the t asked last, it steps from the previous answer with exact integer
// comparisons, with no square root or division; the few values that lie
// within a hair of half a pixel, far jumps, and radii beyond
// exact_radius_limit take the floating-point form, which the integer
// comparisons agree with everywhere else.
class CurveSteps {
public:
    CurveSteps(long long a, long long b);

    long long at(long long t)
    {
        // Next to the last t, within 0..a, and the radii within the limit
        // (step_limit_ is -1 otherwise).
        if (t < 0 || t > step_limit_)
            return far(t);
        const long long delta = t - last_t_;
        if (static_cast<unsigned long long>(delta + 1) > 2)
            return far(t);
        last_t_ = t;
        // 4 b^2 (a^2 - t^2) from the last t's: t^2 grows by delta (2t - delta).
        scaled_ -= four_b2_ * (delta * (2 * t - delta));
        // The answer is k when 4 a^2 v^2 lies in [low_, high_), the
        // boundaries of k, kept from the last answer.
        long long k = last_value_;
        for (int steps = 0; steps < 8; ++steps) {
            if (k > 0 && scaled_ < low_) {
                --k;
                high_ = low_;
                low_ = boundary(k);
            } else if (scaled_ >= high_) {
                ++k;
                low_ = high_;
                high_ = boundary(k + 1);
            } else {
                break;
            }
        }
        // Settled, and clear of both boundaries by more than near_ (>= 0).
        if ((k > 0 && scaled_ - low_ <= near_) || high_ - scaled_ <= near_)
            return far(t);
        return last_value_ = k;
    }

    // The values at t = first, first + 1, ..., first + count - 1 (count
    // >= 1), into out: what at() gives for them in turn, stepped in a
    // tight loop. Along rising t the curve only falls, so each value
    // steps down from the one before.
    void run(long long first, long long count, long long* out);

private:
    long long far(long long t);
    // 4 a^2 (m - 1/2)^2, which 4 a^2 v^2 reaches when v = m - 1/2.
    long long boundary(long long m) const { return (2 * m - 1) * (2 * m - 1) * a2_; }

    long long a_;
    long long b_;
    long long step_limit_ = -1; // a within exact_radius_limit, else -1
    long long a2_ = 0;
    long long four_b2_ = 0;
    long long near_ = 0; // a difference at or below this is too close to m - 1/2 to trust
    long long last_t_ = -2;
    long long last_value_ = 0;
    // Within the limit, 4 b^2 (a^2 - last_t_^2) and the boundaries of
    // last_value_: boundary(last_value_) and boundary(last_value_ + 1).
    long long scaled_ = 0;
    long long low_ = 0;
    long long high_ = 0;
};

// A run of columns, inclusive; empty when first > last.
struct ColumnRun {
    long long first = 0;
    long long last = -1;
};

// The columns x of rows y, y + step, y + 2 step, ... with
// nx * x + ny * y >= 0, for whole numbers within exact_radius_limit: the
// bound -ny * y / nx is stepped as a quotient and remainder, so a row
// costs no division.
class RayBound {
public:
    RayBound() = default;
    RayBound(long long nx, long long ny, long long y, long long step);

    ColumnRun cut(long long first, long long last) const
    {
        if (nx_ == 0)
            return product_ >= 0 ? ColumnRun{first, last} : ColumnRun{};
        if (nx_ > 0)
            return {first > -quotient_ ? first : -quotient_, last};
        return {first, last < quotient_ ? last : quotient_};
    }
    void advance()
    {
        product_ += product_step_;
        quotient_ += quotient_step_;
        remainder_ += remainder_step_;
        if (remainder_ >= divisor_) {
            remainder_ -= divisor_;
            ++quotient_;
        }
    }

private:
    long long nx_ = 0;
    long long product_ = 0; // ny * y
    long long product_step_ = 0;
    long long divisor_ = 1; // |nx|
    long long quotient_ = 0; // floor(ny * y / |nx|)
    long long remainder_ = 0;
    long long quotient_step_ = 0;
    long long remainder_step_ = 0;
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
    // The same, with the arc's end points on that ellipse already known.
    Wedge(const ArcSweep& arc, const ArcEnds& ends, long long a, long long b);

    bool contains(long long x, long long y) const
    {
        if (!exact_)
            return contains_far(static_cast<double>(x), static_cast<double>(y));
        switch (shape_) {
        case Shape::everything: return true;
        case Shape::nothing: return false;
        case Shape::convex:
            return after_start(x, y) >= 0 && before_end(x, y) >= 0 &&
                   (!needs_facing_ || inside(facing_, static_cast<double>(x), static_cast<double>(y)));
        case Shape::reflex: return after_start(x, y) >= 0 || before_end(x, y) >= 0;
        }
        return false;
    }

    // The test of contains() as plain values, where it needs only the two
    // rays' whole-number cross products: within exact_radius_limit, for
    // the whole turn, a single direction, a reflex wedge and a convex one
    // that needs no facing test. A loop that writes bytes keeps these in
    // registers, where it would read the wedge again after every byte.
    struct RayTest {
        enum class Kind { everything, nothing, convex, reflex, other };
        Kind kind = Kind::other; // other: ask contains()
        long long start_x = 0;
        long long start_y = 0;
        long long end_x = 0;
        long long end_y = 0;

        bool after_start(long long x, long long y) const { return start_x * y - start_y * x >= 0; }
        bool before_end(long long x, long long y) const { return end_y * x - end_x * y >= 0; }
    };
    RayTest ray_test() const
    {
        RayTest t{RayTest::Kind::other, start_x_, start_y_, end_x_, end_y_};
        if (shape_ == Shape::everything)
            t.kind = RayTest::Kind::everything;
        else if (!exact_)
            t.kind = RayTest::Kind::other;
        else if (shape_ == Shape::nothing)
            t.kind = RayTest::Kind::nothing;
        else if (shape_ == Shape::reflex)
            t.kind = RayTest::Kind::reflex;
        else if (!needs_facing_)
            t.kind = RayTest::Kind::convex;
        return t;
    }

    // A box of offsets that holds every point of the wedge within
    // [-a, a] x [-b, b]: narrower than that for a wedge of at most half a
    // turn, so that a slice visits only the columns and rows it can own.
    struct Box {
        long long x0;
        long long x1;
        long long y0;
        long long y1;
    };
    Box extent(long long a, long long b) const;

    // The columns of row y, cut to [first, last], that lie in the wedge:
    // at most two runs; returns how many.
    int row_runs(long long y, long long first, long long last, std::array<ColumnRun, 2>& runs) const;

    // The same for rows y, y + step, y + 2 step, ... in turn.
    class Rows {
    public:
        Rows(const Wedge& wedge, long long y, long long step);
        int runs(long long first, long long last, std::array<ColumnRun, 2>& out) const;
        void advance()
        {
            y_ += step_;
            after_start_.advance();
            before_end_.advance();
        }

    private:
        const Wedge& wedge_;
        long long y_;
        long long step_;
        RayBound after_start_;
        RayBound before_end_;
    };

private:
    // The points p with n.x * p.x + n.y * p.y >= 0.
    struct HalfPlane {
        double x = 0.0;
        double y = 0.0;
    };
    static bool inside(const HalfPlane& n, double x, double y)
    {
        const double tolerance = 1e-9 * (std::fabs(n.x * x) + std::fabs(n.y * y));
        return n.x * x + n.y * y >= -tolerance;
    }
    static ColumnRun inside_columns(const HalfPlane& n, long long y, long long first, long long last);
    bool contains_far(double x, double y) const;
    int combine(const ColumnRun& a, const ColumnRun& b, long long y, long long first, long long last,
                std::array<ColumnRun, 2>& runs) const;

    // Within exact_radius_limit the two rays' tests are exact integers:
    // the tolerance of inside() stays below one and the cross products
    // are whole numbers, so inside() holds exactly when they are >= 0.
    long long after_start(long long x, long long y) const { return start_x_ * y - start_y_ * x; }
    long long before_end(long long x, long long y) const { return end_y_ * x - end_x_ * y; }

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
    bool exact_ = false;
    // A convex wedge whose rays are at least two degrees short of a half
    // turn lies inside facing_ with room to spare for rounding: every
    // point between the rays passes its test, so it need not be made.
    bool needs_facing_ = true;
    long long start_x_ = 0;
    long long start_y_ = 0;
    long long end_x_ = 0;
    long long end_y_ = 0;
};

// The wedge's runs from the runs of its two bounding half-planes.
inline int Wedge::combine(const ColumnRun& a, const ColumnRun& b, long long y, long long first, long long last,
                          std::array<ColumnRun, 2>& runs) const
{
    if (shape_ == Shape::convex) {
        const ColumnRun c = needs_facing_ || !exact_ ? inside_columns(facing_, y, first, last) : ColumnRun{first, last};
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

// Within exact_radius_limit the rays' bounds come from the stepped
// quotients; otherwise, and for the whole turn, from row_runs.
inline int Wedge::Rows::runs(long long first, long long last, std::array<ColumnRun, 2>& out) const
{
    const Wedge& w = wedge_;
    if (!w.exact_ || first > last || w.shape_ == Shape::nothing || w.shape_ == Shape::everything)
        return w.row_runs(y_, first, last, out);
    return w.combine(after_start_.cut(first, last), before_end_.cut(first, last), y_, first, last, out);
}

} // namespace plotshow::platform
