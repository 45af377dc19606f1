// The polygon fill's active edge list against the plain scanline fill it
// replaced, which sorted every row's crossings afresh: both must fill the
// same pixels for polygons of every kind (random and self-intersecting,
// degenerate, with huge coordinates, clipped, through viewports, with
// many vertices), in solid and patterned fills.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "exact_division.h"
#include "graphics_state.h"
#include "spans.h"
#include "test_support.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::screen_copy;

namespace {

namespace platform = plotshow::platform;
using platform::wide;

// ============================================================
// The reference: every row's crossings computed from scratch and sorted
// ============================================================

struct Point {
    long long x;
    long long y;
};

// floor and ceil of whole + part / denominator, compared exactly.
struct Crossing {
    long long whole;
    long long part;
    long long denominator;

    long long ceil() const { return part != 0 ? whole + 1 : whole; }
    bool operator<(const Crossing& o) const
    {
        if (whole != o.whole)
            return whole < o.whole;
        return wide(part) * o.denominator < wide(o.part) * denominator;
    }
};

// The interior of fillpoly as the plain scanline fill paints it: each
// non-horizontal edge counts on rows top <= y < bottom, the crossings of
// a row are sorted and paired, and horizontal edges and vertices are
// painted as boundary.
void reference_interior(const std::vector<int>& points)
{
    platform::GraphicsState& s = platform::state();
    const platform::ClipRect clip = s.clip_rect();
    std::vector<Point> ring;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        ring.push_back({platform::clamp_coordinate(points[i]) + s.viewport.left,
                        platform::clamp_coordinate(points[i + 1]) + s.viewport.top});
    if (clip.x0 > clip.x1 || clip.y0 > clip.y1)
        return;
    long long y_min = ring.front().y;
    long long y_max = ring.front().y;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point a = ring[i];
        const Point b = ring[(i + 1) % ring.size()];
        y_min = std::min(y_min, a.y);
        y_max = std::max(y_max, a.y);
        if (a.y == b.y)
            platform::fill_span(s, clip, a.y, a.x, b.x);
        else
            platform::fill_span(s, clip, a.y, a.x, a.x);
    }
    for (long long y = std::max<long long>(y_min, clip.y0); y <= std::min<long long>(y_max, clip.y1); ++y) {
        std::vector<Crossing> crossings;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            Point a = ring[i];
            Point b = ring[(i + 1) % ring.size()];
            if (a.y == b.y)
                continue;
            if (a.y > b.y)
                std::swap(a, b);
            if (y < a.y || y >= b.y)
                continue;
            const long long height = b.y - a.y;
            const wide run = wide(y - a.y) * (b.x - a.x);
            const wide whole = platform::floor_div(run, height);
            crossings.push_back(
                {a.x + static_cast<long long>(whole), static_cast<long long>(run - whole * height), height});
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            if (crossings[i].ceil() <= crossings[i + 1].whole)
                platform::fill_span(s, clip, y, crossings[i].ceil(), crossings[i + 1].whole);
    }
}

// fillpoly without its outline: an empty user line pattern hides it.
void library_interior(const std::vector<int>& points)
{
    setlinestyle(USERBIT_LINE, 0, NORM_WIDTH);
    fillpoly(static_cast<int>(points.size() / 2), points.data());
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

// ============================================================
// The table of polygons
// ============================================================

struct Case {
    std::string name;
    std::vector<int> points;
};

std::vector<int> random_points(std::mt19937& random, int count, int low, int high)
{
    std::uniform_int_distribution<int> coordinate(low, high);
    std::vector<int> points;
    for (int i = 0; i < 2 * count; ++i)
        points.push_back(coordinate(random));
    return points;
}

// Points round a centre at random radii: a star, simple or not.
std::vector<int> random_star(std::mt19937& random, int count, int cx, int cy, int radius)
{
    std::uniform_int_distribution<int> reach(radius / 4, radius);
    std::vector<int> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 6.283185307179586 * i / count;
        const int r = reach(random);
        points.push_back(cx + static_cast<int>(r * std::cos(angle)));
        points.push_back(cy + static_cast<int>(r * std::sin(angle)));
    }
    return points;
}

// Vertices going to and fro between two rows across the screen: every
// edge crosses every row between them, and neighbours cross each other.
std::vector<int> zigzag(int count, int top, int bottom, int width)
{
    std::vector<int> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(static_cast<int>(static_cast<long long>(i) * width / count));
        points.push_back(i % 2 == 0 ? top : bottom);
    }
    return points;
}

std::vector<Case> polygon_table()
{
    std::mt19937 random(20240611);
    std::vector<Case> cases = {
        {"one point", {50, 60}},
        {"two points", {10, 10, 90, 70}},
        {"all at one point", {40, 40, 40, 40, 40, 40}},
        {"collinear", {10, 10, 50, 30, 90, 50, 30, 20}},
        {"flat on one row", {5, 100, 300, 100, 80, 100}},
        {"one column", {200, 5, 200, 400, 200, 90}},
        {"sliver", {10, 10, 400, 11, 10, 12}},
        {"pentagram", {320, 40, 440, 400, 130, 170, 510, 170, 200, 400}},
        {"bow tie", {100, 100, 300, 300, 300, 100, 100, 300}},
        {"repeated first point", {30, 30, 200, 40, 100, 200, 30, 30}},
        {"spike back over itself", {100, 100, 400, 300, 100, 100, 400, 300, 250, 50}},
        {"huge coordinates", {INT_MIN, INT_MIN, INT_MAX, 200, INT_MIN + 7, INT_MAX}},
        {"huge crossing the screen", {-2000000000, 100, 2000000000, 300, 320, 2000000000, 300, -2000000000}},
        {"far outside", {5000, 5000, 6000, 5000, 5500, 7000}},
        {"above and below only", {10, -500, 600, -400, 300, 900, 20, 1200}},
        {"zigzag", zigzag(2000, 0, 479, 640)},
        {"zigzag past the screen", zigzag(501, -300, 900, 1000)},
    };
    for (int i = 0; i < 40; ++i)
        cases.push_back({"random " + std::to_string(i), random_points(random, 3 + i % 12, -100, 740)});
    for (int i = 0; i < 20; ++i)
        cases.push_back({"random star " + std::to_string(i), random_star(random, 5 + i * 7, 320, 240, 260)});
    for (int i = 0; i < 10; ++i)
        cases.push_back({"random huge " + std::to_string(i), random_points(random, 4 + i, INT_MIN, INT_MAX)});
    for (int i = 0; i < 10; ++i)
        cases.push_back({"random near " + std::to_string(i), random_points(random, 30 + i * 20, 200, 215)});
    return cases;
}

// A way of drawing: the fill style, and the viewport with or without
// clipping.
struct Setting {
    const char* name;
    int pattern;
    int left, top, right, bottom, clip;
};

constexpr Setting settings[] = {
    {"solid, whole screen", SOLID_FILL, 0, 0, 639, 479, 1},
    {"slash, whole screen", SLASH_FILL, 0, 0, 639, 479, 1},
    {"hatch, clipped viewport", HATCH_FILL, 97, 61, 413, 302, 1},
    {"solid, one-pixel viewport", SOLID_FILL, 300, 200, 300, 200, 1},
    {"solid, viewport without clipping", SOLID_FILL, 150, 120, 400, 300, 0},
};

TEST(PolygonRows, TheActiveEdgeListFillsWhatSortingEveryRowFilled)
{
    GraphicsSession session;
    for (const Setting& setting : settings) {
        for (const Case& c : polygon_table()) {
            setviewport(0, 0, 639, 479, 1);
            cleardevice();
            setviewport(setting.left, setting.top, setting.right, setting.bottom, setting.clip);
            setfillstyle(setting.pattern, LIGHTGREEN);
            reference_interior(c.points);
            const std::vector<std::uint8_t> expected = screen_copy();

            setviewport(0, 0, 639, 479, 1);
            cleardevice();
            setviewport(setting.left, setting.top, setting.right, setting.bottom, setting.clip);
            library_interior(c.points);
            const std::vector<std::uint8_t> actual = screen_copy();

            const auto differs = std::mismatch(expected.begin(), expected.end(), actual.begin());
            if (differs.first != expected.end()) {
                const auto at = static_cast<int>(differs.first - expected.begin());
                ADD_FAILURE() << c.name << ", " << setting.name << ": first difference at (" << at % 640 << ", "
                              << at / 640 << "), expected " << int(*differs.first) << ", got "
                              << int(*differs.second);
            }
        }
    }
    // The table must draw something, or the comparison proves nothing.
    setviewport(0, 0, 639, 479, 1);
    cleardevice();
    setfillstyle(SOLID_FILL, LIGHTGREEN);
    library_interior(zigzag(2000, 0, 479, 640));
    EXPECT_GT(plotshow::testing::count_pixels(LIGHTGREEN), 100000);
}

} // namespace
