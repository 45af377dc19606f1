// Lines: both end points, the tie rule, the line pattern and its phase,
// thickness, viewport-relative positions, and the rectangle and polyline
// edges built from lines.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "raster_checks.h"
#include "test_support.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::lit_pixels;
using plotshow::testing::Pixel;
using plotshow::testing::screen_pixel;

namespace {

struct Segment {
    int x1;
    int y1;
    int x2;
    int y2;
};

std::ostream& operator<<(std::ostream& os, const Segment& s)
{
    return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

std::set<Pixel> drawn(const Segment& s)
{
    cleardevice();
    line(s.x1, s.y1, s.x2, s.y2);
    return lit_pixels();
}

// Lines in every octant, the axis directions and a single point.
const Segment octant_lines[] = {
    {10, 10, 60, 10}, {60, 12, 10, 12}, {20, 5, 20, 70}, {22, 70, 22, 5},  {10, 10, 50, 50}, {50, 50, 10, 10},
    {10, 50, 50, 10}, {50, 10, 10, 50}, {5, 5, 42, 16},  {42, 16, 5, 5},   {5, 16, 42, 5},   {42, 5, 5, 16},
    {7, 3, 18, 40},   {18, 40, 7, 3},   {18, 3, 7, 40},  {7, 40, 18, 3},   {30, 30, 30, 30}, {3, 9, 100, 12},
};

TEST(Line, BothEndsAndOnePixelPerStepOfTheLongerAxis)
{
    GraphicsSession session;
    for (const Segment& s : octant_lines) {
        const std::set<Pixel> lit = drawn(s);
        const int dx = std::abs(s.x2 - s.x1);
        const int dy = std::abs(s.y2 - s.y1);
        EXPECT_EQ(lit.size(), static_cast<std::size_t>(std::max(dx, dy) + 1)) << s;
        EXPECT_TRUE(lit.count({s.x1, s.y1})) << "first end of " << s;
        EXPECT_TRUE(lit.count({s.x2, s.y2})) << "last end of " << s;
        // Each column (or row, for steep lines) holds exactly one pixel, and
        // neighbouring ones touch: no gaps, no doubled steps.
        std::map<int, int> minor_at;
        for (const auto& [x, y] : lit)
            minor_at[dx >= dy ? x : y] = dx >= dy ? y : x;
        EXPECT_EQ(minor_at.size(), lit.size()) << s;
        for (auto it = minor_at.begin(); std::next(it) != minor_at.end(); ++it) {
            EXPECT_EQ(std::next(it)->first, it->first + 1) << s;
            EXPECT_LE(std::abs(std::next(it)->second - it->second), 1) << s;
        }
    }
}

TEST(Line, AndItsReverseCoverTheSamePixels)
{
    GraphicsSession session;
    for (const Segment& s : octant_lines)
        EXPECT_EQ(drawn(s), drawn(Segment{s.x2, s.y2, s.x1, s.y1})) << s;
}

TEST(Line, TiesGoToTheSmallerMinorCoordinate)
{
    GraphicsSession session;
    struct Case {
        Segment line;
        Pixel on;  // the pixel the tie rule picks
        Pixel off; // its rival across the minor axis
    };
    for (const Case& c : {Case{{0, 0, 2, 1}, {1, 0}, {1, 1}}, Case{{2, 1, 0, 0}, {1, 0}, {1, 1}},
                          Case{{0, 1, 2, 0}, {1, 0}, {1, 1}}, Case{{2, 0, 0, 1}, {1, 0}, {1, 1}},
                          Case{{0, 0, 1, 2}, {0, 1}, {1, 1}}, Case{{1, 2, 0, 0}, {0, 1}, {1, 1}},
                          Case{{10, 20, 14, 21}, {12, 20}, {12, 21}}, Case{{14, 21, 10, 20}, {12, 20}, {12, 21}}}) {
        const std::set<Pixel> lit = drawn(c.line);
        EXPECT_TRUE(lit.count(c.on)) << c.line;
        EXPECT_FALSE(lit.count(c.off)) << c.line;
    }
    drawn(Segment{0, 0, 5, 2});
    EXPECT_EQ(plotshow::testing::screen_text(0, 0, 5, 2), "ff....\n..ff..\n....ff\n")
        << "0, 0.4, 0.8, 1.2, 1.6, 2 rounded to the nearest row";
}

TEST(Line, PositionsAreRelativeToTheViewport)
{
    GraphicsSession session;
    setviewport(100, 50, 300, 200, 0); // without clipping, left of the viewport still shows
    line(0, 0, 10, 0);
    line(-5, 3, -5, 3);
    setviewport(0, 0, 639, 479, 1);
    const std::set<Pixel> lit = lit_pixels();
    EXPECT_EQ(lit.size(), 12u);
    EXPECT_TRUE(lit.count({100, 50}));
    EXPECT_TRUE(lit.count({110, 50}));
    EXPECT_TRUE(lit.count({95, 53}));
}

// ---- Line pattern ------------------------------------------------------

// Whether pixel i of a line, counted from its first end, is drawn.
bool pattern_draws(unsigned pattern, long long i) { return ((pattern >> (15 - i % 16)) & 1u) != 0; }

TEST(LinePattern, PixelIFromTheFirstEndTakesBit15MinusIModulo16)
{
    GraphicsSession session;
    struct Case {
        int style;
        unsigned pattern;
        Segment line;
    };
    // Horizontal, reversed, steep and shallow lines: i counts steps along
    // the longer axis from the first end, whichever way the line runs.
    for (const Case& c : {Case{USERBIT_LINE, 0xAAAA, {0, 0, 40, 0}}, Case{USERBIT_LINE, 0x8000, {40, 0, 0, 0}},
                          Case{DOTTED_LINE, 0, {3, 0, 50, 0}}, Case{CENTER_LINE, 0, {50, 0, 3, 0}},
                          Case{DASHED_LINE, 0, {0, 0, 0, 45}}, Case{USERBIT_LINE, 0x1234, {0, 45, 0, 0}},
                          Case{USERBIT_LINE, 0xF0F1, {0, 0, 13, 50}}, Case{USERBIT_LINE, 0x9C3E, {60, 9, 0, 0}}}) {
        cleardevice();
        setlinestyle(c.style, c.pattern, NORM_WIDTH);
        linesettingstype settings{};
        getlinesettings(&settings);
        line(c.line.x1, c.line.y1, c.line.x2, c.line.y2);
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        const std::set<Pixel> all = drawn(c.line);
        std::vector<Pixel> walk(all.begin(), all.end());
        const bool x_major = std::abs(c.line.x2 - c.line.x1) >= std::abs(c.line.y2 - c.line.y1);
        std::sort(walk.begin(), walk.end(), [&](const Pixel& a, const Pixel& b) {
            const int da = x_major ? std::abs(a.first - c.line.x1) : std::abs(a.second - c.line.y1);
            const int db = x_major ? std::abs(b.first - c.line.x1) : std::abs(b.second - c.line.y1);
            return da < db;
        });
        // Redraw patterned and compare step by step.
        cleardevice();
        setlinestyle(c.style, c.pattern, NORM_WIDTH);
        line(c.line.x1, c.line.y1, c.line.x2, c.line.y2);
        for (std::size_t i = 0; i < walk.size(); ++i)
            EXPECT_EQ(screen_pixel(walk[i].first, walk[i].second) != 0, pattern_draws(settings.upattern, static_cast<long long>(i)))
                << c.line << " pattern " << std::hex << settings.upattern << std::dec << " step " << i;
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    }
}

TEST(LinePattern, EveryOtherPixelFor0xAAAA)
{
    GraphicsSession session;
    setlinestyle(USERBIT_LINE, 0xAAAA, NORM_WIDTH);
    line(0, 0, 19, 0);
    line(19, 1, 0, 1);
    EXPECT_EQ(plotshow::testing::screen_text(0, 0, 19, 1), "f.f.f.f.f.f.f.f.f.f.\n.f.f.f.f.f.f.f.f.f.f\n");
}

TEST(LinePattern, StartsAfreshAtEveryLine)
{
    GraphicsSession session;
    setlinestyle(USERBIT_LINE, 0xF000, NORM_WIDTH); // the first 4 pixels of every 16
    moveto(0, 5);
    lineto(9, 5);
    lineto(9, 12);
    linerel(-9, 0);
    EXPECT_EQ(plotshow::testing::screen_text(0, 5, 9, 12),
              "ffff.....f\n"
              ".........f\n"
              ".........f\n"
              ".........f\n"
              "..........\n"
              "..........\n"
              "..........\n"
              "......ffff\n");

    // Rectangle edges run top, right, bottom, left, each from the end of the
    // one before: with only bit 15 set, the first pixel of each edge and
    // the pixel 16 steps on.
    cleardevice();
    setlinestyle(USERBIT_LINE, 0x8000, NORM_WIDTH);
    rectangle(10, 10, 40, 30);
    EXPECT_EQ(lit_pixels(), (std::set<Pixel>{{10, 10}, {26, 10}, {40, 10}, {40, 26}, {40, 30}, {24, 30}, {10, 30}, {10, 14}}));

    // A polyline restarts at each vertex.
    cleardevice();
    const int zigzag[] = {0, 0, 20, 0, 20, 20, 40, 20};
    drawpoly(4, zigzag);
    EXPECT_EQ(lit_pixels(), (std::set<Pixel>{{0, 0}, {16, 0}, {20, 0}, {20, 16}, {20, 20}, {36, 20}}));
}

// ---- Thickness ---------------------------------------------------------

TEST(ThickLine, AddsBothNeighboursAcrossTheMinorAxis)
{
    GraphicsSession session;
    for (const Segment& s : octant_lines) {
        const std::set<Pixel> thin = drawn(s);
        cleardevice();
        setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
        line(s.x1, s.y1, s.x2, s.y2);
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        const bool x_major = std::abs(s.x2 - s.x1) >= std::abs(s.y2 - s.y1);
        std::set<Pixel> want;
        for (const auto& [x, y] : thin)
            for (int d = -1; d <= 1; ++d)
                want.insert(x_major ? Pixel{x, y + d} : Pixel{x + d, y});
        EXPECT_EQ(lit_pixels(), want) << s;
    }
}

TEST(ThickLine, CrossSectionsFollowThePattern)
{
    GraphicsSession session;
    setlinestyle(USERBIT_LINE, 0xAAAA, THICK_WIDTH);
    line(2, 2, 9, 2);
    line(12, 1, 12, 4);
    EXPECT_EQ(plotshow::testing::screen_text(1, 0, 13, 5),
              ".............\n"
              ".f.f.f.f..fff\n"
              ".f.f.f.f.....\n"
              ".f.f.f.f..fff\n"
              ".............\n"
              ".............\n");
}

} // namespace
