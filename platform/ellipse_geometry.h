// The geometry under ellipse outlines and fills: directions of whole
// degrees, the sweep of an arc, the pixel nearest the curve in a column or
// a row, and the wedge of directions an arc or sector covers. Offsets are
// from the centre with y pointing up, as angles are measured.
#pragma once

#include <array>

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

} // namespace plotshow::platform
