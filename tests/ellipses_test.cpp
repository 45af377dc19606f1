// Circles, arcs, ellipses, filled ellipses, sectors and pie slices: the
// aspect-corrected vertical radius, the shape of outlines, arc end points
// and getarccoords, fills and their patterns, clipping, and radii and
// coordinates at the limits of int.
#include <graphics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "ellipses.h"
#include "fill_patterns.h"
#include "graphics_state.h"
#include "raster_checks.h"
#include "test_support.h"

using plotshow::testing::clipping_fault;
using plotshow::testing::fill_screen;
using plotshow::testing::GraphicsSession;
using plotshow::testing::lit_pixels;
using plotshow::testing::Pixel;
using plotshow::testing::screen_pixel;

namespace {

// Painted over the screen before a fill is tested. It differs from the 0, 4 and 14 those tests
// draw with, so a pixel the fill set to background can be told from one it never touched.
constexpr int sentinel = 9;

// Scans the full screen and collects the pixels that hold exactly this colour, unlike lit_around,
// which takes any non-zero colour.
std::set<Pixel> pixels_of(int color)
{
    std::set<Pixel> out;
    for (int y = 0; y < plotshow::testing::screen_height(); ++y)
        for (int x = 0; x < plotshow::testing::screen_width(); ++x)
            if (screen_pixel(x, y) == static_cast<unsigned>(color))
                out.insert({x, y});
    return out;
}

// The non-background pixels within reach of an ellipse centred at
// (cx, cy): a cheaper lit_pixels for tests that draw many.
std::set<Pixel> lit_around(int cx, int cy, int a, int b)
{
    std::set<Pixel> out;
    // The box is two pixels wider than the ellipse on each side, so an outline that is slightly
    // too large still shows up in bounds. Clamping to the screen keeps the reads in range. The
    // sums are plain int, so this suits small radii only.
    for (int y = std::max(0, cy - b - 2); y <= std::min(plotshow::testing::screen_height() - 1, cy + b + 2); ++y)
        for (int x = std::max(0, cx - a - 2); x <= std::min(plotshow::testing::screen_width() - 1, cx + a + 2); ++x)
            if (screen_pixel(x, y) != 0u)
                out.insert({x, y});
    return out;
}

// A rectangle whose four edges are inclusive. It starts inverted, with left above right, so the
// first pixel replaces all four values and an empty set yields a box that equals no real one.
struct Box {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    bool operator==(const Box&) const = default;
};

// Lets the test framework print the four edges when two boxes differ.
std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "{" << b.left << "," << b.top << "," << b.right << "," << b.bottom << "}";
}

Box bounds(const std::set<Pixel>& pixels)
{
    Box b;
    for (const auto& [x, y] : pixels) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
    }
    return b;
}

// Number of 8-connected pieces of a pixel set.
int pieces(const std::set<Pixel>& pixels)
{
    // A working copy, because the flood fill below uses the set up by erasing what it reaches.
    std::set<Pixel> left = pixels;
    int count = 0;
    while (!left.empty()) {
        ++count;
        // Any remaining pixel can seed a new piece. The inner loop then removes everything
        // connected to it, so the outer loop runs once per piece, and an empty set gives 0.
        std::vector<Pixel> todo{*left.begin()};
        left.erase(left.begin());
        while (!todo.empty()) {
            // Taken by value, since pop_back destroys the element that back refers to.
            const Pixel p = todo.back();
            todo.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // The case dx = dy = 0 needs no exception: the pixel itself has already left
                    // the set, so the search finds nothing.
                    const auto it = left.find({p.first + dx, p.second + dy});
                    if (it != left.end()) {
                        todo.push_back(*it);
                        // Erased when found rather than when visited, so no pixel is queued twice.
                        // The push has to come first because it reads through the iterator that
                        // erase invalidates.
                        left.erase(it);
                    }
                }
        }
    }
    return count;
}

// x^2/a^2 + y^2/b^2 - 1 at a pixel offset from the centre.
double implicit(double dx, double dy, double a, double b) { return dx * dx / (a * a) + dy * dy / (b * b) - 1.0; }

// The parametric angle of an offset (y up), 0..360 degrees.
double parametric_angle(double dx, double up, double a, double b)
{
    // Dividing by the radii turns the ellipse into a unit circle before the angle is taken. With
    // radii 150 x 60 the offset (106, 42) gives about 45 degrees, although its plain geometric
    // angle is near 22. Both radii must be non-zero.
    const double t = std::atan2(up / b, dx / a) * 180.0 / std::numbers::pi;
    // atan2 answers in -180..180, so the lower half is moved up: -90 becomes 270.
    return t < 0 ? t + 360.0 : t;
}

// How far angle t lies inside the arc from s over sweep degrees (negative
// when outside), in degrees.
double depth_in_arc(double t, double s, double sweep)
{
    // The 720 keeps the argument positive, as fmod takes the sign of its first operand. For t =
    // 10, s = 350 and sweep = 45 this is fmod(380, 360) = 20, so the angle is 20 degrees past the
    // start and 25 before the end, and the depth is 20.
    const double from_start = std::fmod(t - s + 720.0, 360.0);
    if (from_start <= sweep)
        return std::min(from_start, sweep - from_start);
    // Outside, the distance to the nearer end counts, going either way round. For t = 100 on an
    // arc from 0 over 90 the choices are 10 and 260, giving -10.
    return -std::min(from_start - sweep, 360.0 - from_start);
}

// Fetches the record of the last arc. The struct starts zeroed so that no field is ever read
// uninitialised.
arccoordstype arc_coords()
{
    arccoordstype a{};
    getarccoords(&a);
    return a;
}

// Flattens the record into a vector, which can be compared and printed as a whole. Even indexes
// hold x values and odd ones y values, an order that the viewport test relies on.
std::vector<int> arc_fields(const arccoordstype& a) { return {a.x, a.y, a.xstart, a.ystart, a.xend, a.yend}; }

// ---- Vertical radius per mode ----------------------------------------

struct ModeCircle {
    const char* name;
    int driver;
    int mode;
    int vertical; // of radius 60
};

class CircleAspect : public ::testing::TestWithParam<ModeCircle> {};

// Runs once per listed mode. The horizontal radius stays 60 in each, and only the vertical one
// follows the mode: with 25, the circle must span rows 75 to 125.
TEST_P(CircleAspect, CircleAndArcUseTheVerticalRadiusOfTheMode)
{
    const ModeCircle c = GetParam();
    GraphicsSession session(c.driver, c.mode);
    // Colour 1 is usable in each of these modes, including the two-colour CGAHI.
    setcolor(1);
    circle(160, 100, 60);
    EXPECT_EQ(bounds(pixels_of(1)), (Box{100, 100 - c.vertical, 220, 100 + c.vertical}));
    EXPECT_EQ(screen_pixel(160, 100 - c.vertical), 1u);
    EXPECT_EQ(screen_pixel(220, 100), 1u);

    arc(160, 100, 0, 90, 60);
    // The arc starts at the right-hand end and runs anticlockwise to the top. Rows grow downwards,
    // so the top is 100 minus the vertical radius.
    EXPECT_EQ(arc_fields(arc_coords()), (std::vector<int>{160, 100, 220, 100, 160, 100 - c.vertical}));
    // circle leaves the record of the last arc alone.
    circle(10, 10, 5);
    EXPECT_EQ(arc_coords().yend, 100 - c.vertical);
}

// The case's own name, for the test listing and failure messages, in
// place of a byte dump of the record.
void PrintTo(const ModeCircle& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Modes, CircleAspect,
    ::testing::Values(ModeCircle{"vga_640x480", VGA, VGAHI, 60}, ModeCircle{"ega_640x350", EGA, EGAHI, 44},
                      ModeCircle{"ega_640x200", EGA, EGALO, 25}, ModeCircle{"cga_640x200", CGA, CGAHI, 25},
                      ModeCircle{"cga_320x200", CGA, CGAC1, 50}),
    [](const ::testing::TestParamInfo<ModeCircle>& param_info) { return std::string(param_info.param.name); });

// Pins the result to r * aspect_x / aspect_y, rounded to the nearest integer with halves going
// away from zero: 100 * 4167 / 10000 = 41.67 gives 42, 1 * 1 / 2 gives 1 and -1 * 1 / 2 gives -1.
TEST(VerticalRadius, RoundsExactlyAndStaysDefinedAtTheLimits)
{
    struct Case {
        int aspect_x;
        int aspect_y;
        // Wider than int because the product of two INT_MAX factors, 4611686014132420609, is
        // itself one of the expected results.
        long long r;
        long long expected;
    };
    plotshow::platform::GraphicsState s;
    for (const Case c : {Case{4167, 10000, 100, 42}, Case{4167, 10000, 6, 3}, Case{1, 2, 1, 1}, Case{1, 2, -1, -1},
                         Case{1, 2, 3, 2}, Case{1, 2, 0, 0}, Case{10000, 10000, INT_MIN, INT_MIN},
                         Case{INT_MAX, 1, INT_MAX, 4611686014132420609LL}, Case{1, INT_MAX, INT_MAX, 1},
                         Case{1, INT_MAX, INT_MAX / 2, 0}}) {
        s.aspect_x = c.aspect_x;
        s.aspect_y = c.aspect_y;
        EXPECT_EQ(plotshow::platform::vertical_radius(s, c.r), c.expected)
            << c.r << " at " << c.aspect_x << "/" << c.aspect_y;
    }
    // Here the true product does not fit in 64 bits, so no exact value is demanded, only that the
    // sign survives.
    s.aspect_x = INT_MAX;
    s.aspect_y = 1;
    EXPECT_GT(plotshow::platform::vertical_radius(s, LLONG_MAX), 0);
    EXPECT_LT(plotshow::platform::vertical_radius(s, LLONG_MIN), 0);
}

// ---- Outline shape ----------------------------------------------------

TEST(Outline, WholeEllipsesAreThinClosedSymmetricAndOnTheCurve)
{
    GraphicsSession session;
    std::vector<std::pair<int, int>> radii{{60, 20}, {20, 60}, {300, 1},   {1, 230},
                                           {300, 2}, {7, 3},   {150, 149}, {9, 200}};
    // Small circles are added at each radius from 1 to 40, where a single misplaced pixel changes
    // the shape most.
    for (int r = 1; r <= 40; ++r)
        radii.emplace_back(r, r);
    const int cx = 320;
    const int cy = 240;
    for (const auto& [a, b] : radii) {
        SCOPED_TRACE("radii " + std::to_string(a) + " x " + std::to_string(b));
        cleardevice();
        setcolor(15);
        ellipse(cx, cy, 0, 360, a, b);
        const std::set<Pixel> lit = lit_around(cx, cy, a, b);
        // An ASSERT, so a wrong extent ends the test at once rather than flooding the log with
        // faults for each pixel.
        ASSERT_EQ(bounds(lit), (Box{cx - a, cy - b, cx + a, cy + b}));
        int faults = 0;
        for (const auto& [x, y] : lit) {
            // Mirrors the pixel in the vertical and the horizontal axis through the centre. As
            // this holds for each lit pixel, the diagonally opposite one is covered too.
            const bool symmetric = lit.count({2 * cx - x, y}) && lit.count({x, 2 * cy - y});
            // The curve passes within one pixel: its 3 x 3 block has
            // centres inside and outside.
            double low = 1e9;
            double high = -1e9;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // Negative inside the curve, zero on it and positive outside. A block whose
                    // lowest value is at most 0 and highest at least 0 therefore has the curve
                    // passing through it.
                    const double f = implicit(x + dx - cx, y + dy - cy, a, b);
                    low = std::min(low, f);
                    high = std::max(high, f);
                }
            const bool near_curve = low <= 0.0 && high >= 0.0;
            // Thinness: the outline may not contain a full 2 x 2 square. Testing each pixel only
            // as the top left corner reports such a square once.
            const bool block = lit.count({x + 1, y}) && lit.count({x, y + 1}) && lit.count({x + 1, y + 1});
            int links = 0;
            for (const Pixel& q : {Pixel{x - 1, y - 1}, Pixel{x, y - 1}, Pixel{x + 1, y - 1}, Pixel{x - 1, y},
                                   Pixel{x + 1, y}, Pixel{x - 1, y + 1}, Pixel{x, y + 1}, Pixel{x + 1, y + 1}})
                links += lit.count(q) ? 1 : 0;
            // Where a flat ellipse's halves merge near its tips a pixel
            // may end a lane; elsewhere the curve runs through each one.
            const bool runs_through = links >= 2 || std::min(a, b) < 3;
            if (!symmetric || !near_curve || block || !runs_through) {
                // Counts each fault but prints only the first three per ellipse. One printed
                // failure is enough to fail the test.
                if (++faults <= 3)
                    ADD_FAILURE() << "pixel (" << x - cx << "," << y - cy << ") symmetric " << symmetric << " near "
                                  << near_curve << " 2x2 " << block << " neighbours " << links;
            }
        }
        EXPECT_EQ(pieces(lit), 1);
        // Closed: the inside, walked 4-connected from the centre, stays in.
        std::set<Pixel> seen{{cx, cy}};
        std::vector<Pixel> todo{{cx, cy}};
        // A lit centre counts as a failure, since the walk could not then start from an unlit
        // inside pixel.
        bool escaped = lit.count({cx, cy}) != 0;
        while (!todo.empty() && !escaped) {
            const Pixel p = todo.back();
            todo.pop_back();
            // Only side steps are allowed, because outline pixels may touch merely at corners.
            // With (1, 0) and (0, 1) lit, a diagonal step from (0, 0) to (1, 1) would slip through
            // a closed outline.
            for (const Pixel& q : {Pixel{p.first + 1, p.second}, Pixel{p.first - 1, p.second},
                                   Pixel{p.first, p.second + 1}, Pixel{p.first, p.second - 1}}) {
                if (lit.count(q) || seen.count(q))
                    continue;
                // Leaving the bounding box proves there is a gap, and it also stops a leaking walk
                // from flooding outward without end.
                if (q.first < cx - a || q.first > cx + a || q.second < cy - b || q.second > cy + b)
                    escaped = true;
                seen.insert(q);
                todo.push_back(q);
            }
        }
        EXPECT_FALSE(escaped);
    }
}

TEST(Outline, ZeroRadiiMakeSegmentsAndAPoint)
{
    GraphicsSession session;
    setcolor(3);
    ellipse(100, 100, 0, 360, 0, 0);
    EXPECT_EQ(lit_pixels(), (std::set<Pixel>{{100, 100}}));
    cleardevice();
    ellipse(100, 100, 0, 360, 4, 0);
    EXPECT_EQ(bounds(lit_pixels()), (Box{96, 100, 104, 100}));
    // A horizontal radius of 4 covers 4 + 1 + 4 = 9 pixels. Together with the bounds this shows
    // that the segment has no holes.
    EXPECT_EQ(lit_pixels().size(), 9u);
    cleardevice();
    // Only the upper half of a vertical segment lies between 0 and 180.
    ellipse(100, 100, 0, 180, 0, 5);
    EXPECT_EQ(bounds(lit_pixels()), (Box{100, 95, 100, 100}));
}

TEST(Outline, IgnoresTheLinePatternAndTakesTheThickness)
{
    GraphicsSession session;
    setcolor(2);
    circle(200, 200, 30);
    // The reference for both later drawings: the dotted one must equal it, the thick one must
    // contain it.
    const std::set<Pixel> thin = lit_pixels();

    cleardevice();
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    circle(200, 200, 30);
    EXPECT_EQ(lit_pixels(), thin);

    cleardevice();
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    circle(200, 200, 30);
    const std::set<Pixel> thick = lit_pixels();
    for (const Pixel& p : thin)
        EXPECT_TRUE(thick.count(p)) << p.first << "," << p.second;
    // Across the flat top: above and below; across the steep side: left
    // and right.
    for (const Pixel& p : {Pixel{200, 169}, Pixel{200, 171}, Pixel{229, 200}, Pixel{231, 200}})
        EXPECT_TRUE(thick.count(p)) << p.first << "," << p.second;
    // The thin circle has its top at row 170 and its right end at column 230. One pixel beyond is
    // lit by the thick line and two pixels beyond is not, so the stroke is three wide.
    EXPECT_FALSE(thick.count({200, 168}));
    EXPECT_FALSE(thick.count({232, 200}));
    EXPECT_GT(thick.size(), 2 * thin.size());
}

// ---- Arcs and their end points ----------------------------------------

TEST(Arc, EndPointsAndArcCoordinates)
{
    struct Case {
        int x, y, start, end, r;
        std::vector<int> expected;
    };
    GraphicsSession session;
    // Expected values are centre, start and end. For 27 degrees and radius 75, 75 cos 27 = 66.8
    // and 75 sin 27 = 34.05 give (126 + 67, 90 - 34) = (193, 56). Angles wrap by 360: 450 acts as
    // 90, 900 as 180, INT_MIN as 232 and INT_MAX as 127. In the cases for exact halves, 75 sin 30
    // = 37.5 becomes 38, hence row 62.
    for (const Case& c : {
             Case{126, 90, 0, 0, 75, {126, 90, 201, 90, 201, 90}},
             Case{126, 90, 0, 27, 75, {126, 90, 201, 90, 193, 56}},
             Case{126, 90, 55, 79, 75, {126, 90, 169, 29, 140, 16}},
             Case{126, 90, 79, 191, 75, {126, 90, 140, 16, 52, 104}},
             Case{126, 90, 191, 360, 75, {126, 90, 52, 104, 201, 90}},
             Case{100, 100, -90, 0, 50, {100, 100, 100, 150, 150, 100}},
             Case{100, 100, 450, 900, 50, {100, 100, 100, 50, 50, 100}},
             Case{100, 100, INT_MIN, INT_MAX, 50, {100, 100, 69, 139, 70, 60}},
             // Exact halves round away from the centre.
             Case{100, 100, 0, 30, 75, {100, 100, 175, 100, 165, 62}},
             Case{100, 100, 0, 60, 75, {100, 100, 175, 100, 138, 35}},
             Case{100, 100, 150, 240, 75, {100, 100, 35, 62, 62, 165}},
         }) {
        SCOPED_TRACE("arc(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.start) + "," +
                     std::to_string(c.end) + "," + std::to_string(c.r) + ")");
        cleardevice();
        setcolor(5);
        arc(c.x, c.y, c.start, c.end, c.r);
        EXPECT_EQ(arc_fields(arc_coords()), c.expected);
        // The reported end points must be pixels that were really drawn, not just computed
        // positions.
        EXPECT_EQ(screen_pixel(c.expected[2], c.expected[3]), 5u);
        EXPECT_EQ(screen_pixel(c.expected[4], c.expected[5]), 5u);
    }
}

TEST(Arc, IsThePartOfTheOutlineBetweenItsAngles)
{
    GraphicsSession session;
    const int cx = 320;
    const int cy = 240;
    for (const auto& [a, b] :
         {std::pair{5, 5}, std::pair{20, 20}, std::pair{75, 75}, std::pair{150, 60}, std::pair{30, 200}}) {
        cleardevice();
        setcolor(15);
        ellipse(cx, cy, 0, 360, a, b);
        const std::set<Pixel> whole = lit_around(cx, cy, a, b);
        // About the angle that a pixel and a half subtends at the short
        // radius: pixels straddling a ray, and rays through rounded points.
        const double slack = 100.0 / std::min(a, b);
        // Steps of 37 degrees from -30 to 340 give eleven starts, which mostly fall off the axes
        // and include a negative one.
        for (int start = -30; start < 360; start += 37) {
            // The remainder keeps the sign of a negative start, so 360 is added before the second
            // remainder: -30 becomes 330, within the range depth_in_arc works with.
            const double from = (start % 360 + 360) % 360;
            for (const int sweep : {1, 10, 45, 90, 135, 180, 200, 300, 359}) {
                SCOPED_TRACE("radii " + std::to_string(a) + "x" + std::to_string(b) + " from " + std::to_string(start) +
                             " over " + std::to_string(sweep));
                cleardevice();
                ellipse(cx, cy, start, start + sweep, a, b);
                const std::set<Pixel> lit = lit_around(cx, cy, a, b);
                const arccoordstype ends = arc_coords();
                const Pixel first{ends.xstart, ends.ystart};
                const Pixel last{ends.xend, ends.yend};
                ASSERT_TRUE(lit.count(first));
                ASSERT_TRUE(lit.count(last));
                EXPECT_EQ(pieces(lit), 1);
                // Each pixel is an outline pixel within the angles, or an
                // end point beside the outline.
                for (const Pixel& p : lit) {
                    // End points are rounded from the exact angle and may fall just off the
                    // outline, so they are exempt from both checks below.
                    if (p == first || p == last)
                        continue;
                    const double t = parametric_angle(p.first - cx, cy - p.second, a, b);
                    EXPECT_TRUE(whole.count(p)) << p.first << "," << p.second;
                    // The tolerance shrinks as the radius grows: 20 degrees for radius 5, but
                    // about 1.3 for radius 75.
                    EXPECT_GE(depth_in_arc(t, from, sweep), -slack) << p.first << "," << p.second;
                }
                // And it has all the outline pixels well inside the angles.
                for (const Pixel& p : whole) {
                    const double t = parametric_angle(p.first - cx, cy - p.second, a, b);
                    // Depth is at most half the sweep, so an arc shorter than twice the slack
                    // demands nothing here. With radius 5, the sweeps of 1 and 10 rest on the
                    // other checks alone.
                    if (depth_in_arc(t, from, sweep) > slack) {
                        EXPECT_TRUE(lit.count(p)) << p.first << "," << p.second;
                    }
                }
            }
        }
    }
}

// ---- Filled shapes ----------------------------------------------------

TEST(FillEllipse, InteriorFilledThenOutlinedWithNoGapAndNoSpill)
{
    GraphicsSession session;
    const int cx = 320;
    const int cy = 240;
    for (const auto& [a, b] : {std::pair{60, 20}, std::pair{20, 60}, std::pair{1, 1}, std::pair{5, 5},
                               std::pair{200, 3}, std::pair{3, 200}, std::pair{100, 99}}) {
        SCOPED_TRACE("radii " + std::to_string(a) + " x " + std::to_string(b));
        fill_screen(sentinel);
        setcolor(14);
        ellipse(cx, cy, 0, 360, a, b);
        // The outline that ellipse draws alone serves as the reference. Finding exactly the same
        // set after fillellipse shows that the fill covered none of it and added nothing in its
        // colour.
        const std::set<Pixel> outline = pixels_of(14);

        fill_screen(sentinel);
        setfillstyle(SOLID_FILL, 4);
        fillellipse(cx, cy, a, b);
        EXPECT_EQ(pixels_of(14), outline);
        for (int y = cy - b - 1; y <= cy + b + 1; ++y)
            for (int x = cx - a - 1; x <= cx + a + 1; ++x) {
                // The loop goes one pixel past the radii on each side, so spill just outside the
                // box is seen as well. Fill colour must lie strictly inside the curve, and each
                // inside pixel must be fill or outline.
                const double f = implicit(x - cx, y - cy, a, b);
                const unsigned p = screen_pixel(x, y);
                if (p == 4u) {
                    EXPECT_LT(f, 0.0) << "fill outside the curve at " << x - cx << "," << y - cy;
                }
                if (f < 0.0) {
                    EXPECT_TRUE(p == 4u || p == 14u) << "hole inside the curve at " << x - cx << "," << y - cy;
                }
            }
    }
}

// Compares each pixel with a prediction made from its distance and angle, for all patterns from
// EMPTY_FILL to USER_FILL. Pixels near an edge are left unjudged, because rounding decides them.
TEST(Sector, FillsTheWedgeWithTheScreenAlignedPattern)
{
    struct Case {
        int start;
        int end;
    };
    GraphicsSession session;
    // Neither centre coordinate is a multiple of 8 (203 & 7 is 3, 197 & 7 is 5), so a pattern
    // anchored at the centre instead of the screen origin would not match.
    const int cx = 203;
    const int cy = 197;
    const int a = 80;
    const int b = 60;
    const std::uint8_t user[8] = {0x81, 0x00, 0x3C, 0x00, 0xF0, 0x0F, 0xAA, 0x55};
    for (const Case c : {Case{0, 90}, Case{45, 315}, Case{300, 60}, Case{90, 270}, Case{-10, 200}}) {
        for (int pattern = EMPTY_FILL; pattern <= USER_FILL; ++pattern) {
            SCOPED_TRACE("sector " + std::to_string(c.start) + ".." + std::to_string(c.end) + " pattern " +
                         std::to_string(pattern));
            fill_screen(sentinel);
            setcolor(14);
            if (pattern == USER_FILL)
                setfillpattern(reinterpret_cast<const char*>(user), 4);
            else
                setfillstyle(pattern, 4);
            sector(cx, cy, c.start, c.end, a, b);
            const std::uint8_t *rows =
                pattern == USER_FILL ? user
                                     : plotshow::platform::fill_patterns[static_cast<std::size_t>(pattern)].data();
            const double start = (c.start % 360 + 360) % 360;
            // Handles wedges that cross 0 degrees: 300 to 60 gives fmod(480, 360) = 120.
            const double sweep = std::fmod(c.end - c.start + 720.0, 360.0);
            int faults = 0;
            for (int y = cy - b - 2; y <= cy + b + 2; ++y)
                for (int x = cx - a - 2; x <= cx + a + 2; ++x) {
                    // Adding the 1 back and taking the root gives the distance as a fraction of
                    // the radius in that direction: 0 at the centre, 0.5 halfway, 1 on the curve.
                    const double rho = std::sqrt(implicit(x - cx, y - cy, a, b) + 1.0);
                    const double depth = depth_in_arc(parametric_angle(x - cx, cy - y, a, b), start, sweep);
                    const unsigned p = screen_pixel(x, y);
                    // Means no expectation. It stays for pixels near the curve, near the two
                    // radius lines and around the centre, where 5 degrees span too little to tell
                    // inside from outside.
                    unsigned want = 255;
                    // Bit 7 of a pattern row is the leftmost pixel, so column 203 tests 0x80 >> 3
                    // = 0x10. Clear bits must come out as 0 and not as the sentinel, which shows
                    // that the fill also paints the background.
                    if (rho < 0.9 && rho > 0.3 && depth > 5.0)
                        want = (rows[y & 7] & (0x80 >> (x & 7))) ? 4u : 0u;
                    else if (rho > 1.1 || (rho > 0.3 && depth < -5.0))
                        want = static_cast<unsigned>(sentinel);
                    if (want != 255 && p != want && ++faults <= 3)
                        ADD_FAILURE() << "at " << x - cx << "," << y - cy << ": " << p << " instead of " << want;
                }
        }
    }
}

TEST(PieSlice, FullAndZeroWidthSlices)
{
    GraphicsSession session;
    setcolor(14);
    setfillstyle(SOLID_FILL, 2);
    fillellipse(200, 200, 50, 50);
    // A whole screen copy, so the full slice has to match the disc in outline, fill and the
    // absence of extra lines.
    const std::vector<std::uint8_t> disc = plotshow::testing::screen_copy();

    cleardevice();
    pieslice(200, 200, 0, 360, 50);
    EXPECT_TRUE(plotshow::testing::screen_copy() == disc) << "0..360 is the full disc, with no radius line";
    EXPECT_EQ(arc_fields(arc_coords()), (std::vector<int>{200, 200, 250, 200, 250, 200}));

    cleardevice();
    pieslice(200, 200, 45, 45, 50);
    // 50 cos 45 = 35.4 rounds to 35, which puts both ends at (235, 165).
    EXPECT_EQ(arc_fields(arc_coords()), (std::vector<int>{200, 200, 235, 165, 235, 165}));
    EXPECT_EQ(plotshow::testing::count_pixels(2), 0) << "nothing is filled";
    const std::set<Pixel> lit = lit_pixels();
    EXPECT_TRUE(lit.count({235, 165}));
    EXPECT_TRUE(lit.count({200, 200})) << "the radius line reaches the centre";
    // On the diagonal from (200, 200) to (235, 165) the two offsets cancel out, and the limit of 1
    // leaves room for a rounding step.
    for (const auto& [x, y] : lit)
        EXPECT_LE(std::abs((x - 200) + (y - 200)), 1) << "off the radius line at " << x << "," << y;
}

TEST(PieSlice, NeighbouringSlicesCoverTheDiscWithoutGaps)
{
    GraphicsSession session;
    // The dashboard's pie: shares 0-55, 55-79, 79-191 and 191-360.
    const int bounds_deg[] = {0, 55, 79, 191, 360};
    // Outline and fill share one colour per slice, so each pixel tells which slice painted it
    // last. Adjacent slices use the same boundary angle.
    for (int i = 0; i < 4; ++i) {
        setfillstyle(SOLID_FILL, 1 + i);
        setcolor(1 + i);
        pieslice(126, 90, bounds_deg[i], bounds_deg[i + 1], 75);
    }
    for (int y = 15; y <= 165; ++y)
        for (int x = 51; x <= 201; ++x)
            if (implicit(x - 126, y - 90, 75, 75) < 0.0) {
                EXPECT_NE(screen_pixel(x, y), 0u) << "gap at " << x << "," << y;
            }
    // One sample well inside each slice, at about 14, 76, 180 and 270 degrees, confirms that the
    // colours went to the right angles.
    EXPECT_EQ(screen_pixel(126 + 40, 90 - 10), 1u);
    EXPECT_EQ(screen_pixel(126 + 10, 90 - 40), 2u);
    EXPECT_EQ(screen_pixel(126 - 40, 90), 3u);
    EXPECT_EQ(screen_pixel(126, 90 + 40), 4u);
}

TEST(PieSlice, KeepsTheLineStyleWhileDrawingItsRadiusLinesSolid)
{
    GraphicsSession session;
    setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
    setcolor(6);
    // With an empty interior, the row checked below is coloured only by the radius line at 0
    // degrees. A dashed line would leave gaps of 0 in it.
    setfillstyle(EMPTY_FILL, 0);
    pieslice(300, 300, 0, 90, 100);
    for (int x = 300; x <= 400; ++x)
        EXPECT_EQ(screen_pixel(x, 300), 6u) << x;
    linesettingstype l{};
    getlinesettings(&l);
    // The caller's style must still be in force afterwards, with its bit pattern as well as its
    // number.
    EXPECT_EQ(l.linestyle, DASHED_LINE);
    EXPECT_EQ(l.upattern, 0xF8F8u);
}

// ---- Clipping and limits ------------------------------------------------

TEST(Clipping, ClippedShapesAreTheUnclippedOnesCutToTheViewport)
{
    struct Shape {
        const char* name;
        std::function<void()> draw;
    };
    GraphicsSession session;
    setcolor(14);
    setfillstyle(INTERLEAVE_FILL, 4);
    // Coordinates relative to a viewport at (100, 80).
    const std::vector<Shape> shapes{
        {"circle", [] { circle(150, 110, 140); }},
        {"arc", [] { arc(0, 0, 200, 400, 120); }},
        {"thick ellipse",
         [] {
             // The line style is session state, so the lambda puts the normal width back itself.
             // Otherwise the shapes after it would be drawn thick as well.
             setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
             ellipse(300, 220, 0, 360, 80, 20);
             setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
         }},
        {"fillellipse", [] { fillellipse(-20, 100, 90, 150); }},
        {"sector", [] { sector(280, 0, 100, 330, 120, 90); }},
        {"pieslice", [] { pieslice(150, 110, 300, 200, 200); }},
        {"centre far outside", [] { fillellipse(-1000, 110, 1100, 50); }},
    };
    // An empty string from clipping_fault counts as a pass, and a failure shows the returned text
    // beside the shape's name.
    for (const Shape& shape : shapes)
        EXPECT_EQ(clipping_fault(100, 80, 400, 300, shape.draw), "") << shape.name;
}

// Draws each shape at (150, 130) on the full screen, then at (50, 50) in a viewport whose origin
// is (100, 80). Both land on the same pixels, so the screens must be identical.
TEST(Clipping, PositionsAreViewportRelative)
{
    GraphicsSession session;
    setcolor(14);
    setfillstyle(SLASH_FILL, 4);
    const std::vector<std::function<void(int, int)>> shapes{
        [](int x, int y) { circle(x, y, 30); },
        [](int x, int y) { arc(x, y, 30, 200, 30); },
        [](int x, int y) { fillellipse(x, y, 40, 25); },
        [](int x, int y) { sector(x, y, 100, 330, 40, 25); },
        [](int x, int y) { pieslice(x, y, 300, 200, 35); },
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        cleardevice();
        setviewport(0, 0, 639, 479, 1);
        shapes[i](150, 130);
        const std::vector<std::uint8_t> absolute = plotshow::testing::screen_copy();
        const std::vector<int> absolute_arc = arc_fields(arc_coords());
        cleardevice();
        setviewport(100, 80, 639, 479, 1);
        shapes[i](50, 50);
        EXPECT_TRUE(plotshow::testing::screen_copy() == absolute) << "shape " << i;
        const std::vector<int> relative_arc = arc_fields(arc_coords());
        // Shapes 0 and 2, circle and fillellipse, are not arcs, so their records are not compared.
        if (i != 0 && i != 2) {
            // The record is relative to the viewport too: x fields differ by 100 and y fields by
            // 80, so a centre of (150, 130) becomes (50, 50).
            for (std::size_t k = 0; k < 6; ++k)
                EXPECT_EQ(relative_arc[k], absolute_arc[k] - (k % 2 == 0 ? 100 : 80)) << "shape " << i;
        }
    }
}

// Mixes a few exact checks with calls that merely have to return. The time limit catches work that
// grows with the radius instead of with the visible area.
TEST(Limits, HugeRadiiAndCoordinatesFinishAtOnce)
{
    GraphicsSession session;
    // Started after the session is open, so setup time does not count against the limit.
    const auto began = std::chrono::steady_clock::now();

    setfillstyle(SOLID_FILL, 4);
    setcolor(14);
    fillellipse(320, 240, INT_MAX, INT_MAX);
    EXPECT_EQ(plotshow::testing::count_pixels(4), 640L * 480L) << "the outline lies far off the screen";

    // The top of a huge circle is one row here.
    cleardevice();
    circle(320, 240 + 1000000000, 1000000000);
    // At 320 pixels from the top the circle has dropped only 320 * 320 / 2000000000, about 0.00005
    // of a pixel, so all 640 columns light up in the same row.
    EXPECT_EQ(plotshow::testing::count_pixels(14), 640);
    for (int x = 0; x < 640; x += 71)
        EXPECT_EQ(screen_pixel(x, 240), 14u);

    cleardevice();
    pieslice(320, 240, 0, 90, INT_MAX);
    // The slice covers the quarter above and to the right of the centre: (600, 20) lies in it,
    // (20, 20) is left of it and (600, 400) below it.
    EXPECT_EQ(screen_pixel(600, 20), 4u);
    EXPECT_EQ(screen_pixel(20, 20), 0u);
    EXPECT_EQ(screen_pixel(600, 400), 0u);

    cleardevice();
    // From here on, adding centre and radius, or reducing the angles, leaves the range of int. The
    // pixels are not checked.
    ellipse(INT_MIN, INT_MIN, 0, 360, INT_MAX, INT_MAX);
    sector(INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX);
    arc(INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    sector(0, 0, 0, 1, INT_MAX, 1);
    ellipse(0, 0, 7, 8, INT_MAX, 0);
    // Stays in force for the pieslice and circle that follow, whose vertical radius then becomes
    // INT_MAX * INT_MAX, far beyond int.
    setaspectratio(INT_MAX, 1);
    pieslice(320, 240, 10, 350, INT_MAX);
    circle(INT_MIN, INT_MAX, INT_MAX);
    // Clipping to the viewport is off, and its origin of (600, 400) is added to a centre already
    // at INT_MAX.
    setviewport(600, 400, 639, 479, 0);
    fillellipse(INT_MAX, INT_MAX, INT_MAX, INT_MAX);

    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000);
}

TEST(Limits, NegativeRadiiDrawNothingAndKeepTheArcRecord)
{
    GraphicsSession session;
    // Leaves a known record, so a rejected call that overwrote it would be noticed. The arc's
    // pixels are cleared before the negative radii are tried.
    arc(126, 90, 0, 27, 75);
    const std::vector<int> kept = arc_fields(arc_coords());
    cleardevice();
    setfillstyle(SOLID_FILL, 4);
    circle(100, 100, -5);
    arc(100, 100, 0, 90, -5);
    // The two ellipse calls make one radius negative at a time, so a check of only one of them
    // would not pass.
    ellipse(100, 100, 0, 90, -3, 4);
    ellipse(100, 100, 0, 90, 3, -4);
    fillellipse(100, 100, 4, -3);
    sector(100, 100, 0, 90, -4, 3);
    pieslice(100, 100, 0, 90, -10);
    // INT_MIN has no positive counterpart in int, so negating it is not a way to handle this
    // radius.
    pieslice(100, 100, 0, 90, INT_MIN);
    EXPECT_TRUE(lit_pixels().empty());
    EXPECT_EQ(arc_fields(arc_coords()), kept);
}

} // namespace
