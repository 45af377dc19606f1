// Bars and 3-D bars: inclusive edges, fill patterns aligned to the screen
// and opaque, the span core's pattern lanes, the bar3d side and top edges,
// and colour numbers masked to the mode's colours.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "raster_checks.h"
#include "test_support.h"

using plotshow::testing::fill_screen;
using plotshow::testing::GraphicsSession;
using plotshow::testing::lit_pixels;
using plotshow::testing::Pixel;
using plotshow::testing::screen_pixel;

namespace {

constexpr int sentinel = 9;

std::set<Pixel> rectangle_pixels(int l, int t, int r, int b)
{
    std::set<Pixel> out;
    for (int y = std::min(t, b); y <= std::max(t, b); ++y)
        for (int x = std::min(l, r); x <= std::max(l, r); ++x)
            out.insert({x, y});
    return out;
}

TEST(Bar, FillsTheInclusiveRectangleWithCornersInAnyOrder)
{
    GraphicsSession session;
    setfillstyle(SOLID_FILL, RED);
    struct Case {
        int l, t, r, b;
    };
    for (const Case c : {Case{10, 20, 30, 40}, Case{30, 40, 10, 20}, Case{30, 20, 10, 40}, Case{5, 5, 5, 5},
                         Case{0, 7, 639, 7}, Case{3, 0, 3, 479}}) {
        cleardevice();
        bar(c.l, c.t, c.r, c.b);
        EXPECT_EQ(lit_pixels(), rectangle_pixels(c.l, c.t, c.r, c.b)) << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
}

// The colour a pattern gives screen pixel (x, y).
int pattern_color(const std::array<unsigned char, 8>& rows, int x, int y, int color)
{
    return (rows[static_cast<std::size_t>(y % 8)] & (0x80 >> (x % 8))) != 0 ? color : 0;
}

TEST(FillPattern, IsAlignedToTheScreenAndPaintsClearBitsInColourZero)
{
    GraphicsSession session;
    const std::array<std::array<unsigned char, 8>, 13> rows{{
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
        {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
        {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
        {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},
        {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
        {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
        {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
        {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
        {0x01, 0x80, 0x7E, 0x3C, 0xC3, 0x00, 0xF7, 0x10}, // user pattern
    }};
    // Viewports at offsets that are not multiples of 8 show whether the
    // pattern follows the screen or the viewport.
    struct Origin {
        int left, top;
    };
    for (int pattern = EMPTY_FILL; pattern <= USER_FILL; ++pattern) {
        for (const Origin o : {Origin{0, 0}, Origin{3, 5}, Origin{13, 7}}) {
            fill_screen(sentinel);
            setviewport(o.left, o.top, 639, 479, 1);
            const std::array<unsigned char, 8>& want = rows[static_cast<std::size_t>(pattern)];
            if (pattern == USER_FILL)
                setfillpattern(reinterpret_cast<const char*>(want.data()), LIGHTGREEN);
            else
                setfillstyle(pattern, LIGHTGREEN);
            bar(2, 1, 30, 20);
            setviewport(0, 0, 639, 479, 1);
            int wrong = 0;
            for (int y = o.top + 1; y <= o.top + 20; ++y)
                for (int x = o.left + 2; x <= o.left + 30; ++x)
                    wrong += static_cast<int>(screen_pixel(x, y)) != pattern_color(want, x, y, LIGHTGREEN);
            EXPECT_EQ(wrong, 0) << "pattern " << pattern << " in a viewport at " << o.left << "," << o.top;
        }
    }
}

TEST(FillPattern, RunsOfEveryStartAndLengthStopAtTheirEnds)
{
    // The span core writes patterned runs 8 pixels at a time; every phase
    // and every tail length must give the pattern and nothing past the end.
    GraphicsSession session;
    const std::array<unsigned char, 8> rows{0x96, 0x3C, 0x5A, 0xE1, 0x0F, 0x81, 0x7E, 0xC3};
    setfillpattern(reinterpret_cast<const char*>(rows.data()), YELLOW);
    fill_screen(sentinel);
    int y = 0;
    for (int start = 40; start < 48; ++start) {
        for (int length = 1; length <= 35; ++length, ++y) {
            bar(start, y, start + length - 1, y);
            for (int x = start - 2; x < start + length + 2; ++x) {
                const bool inside = x >= start && x < start + length;
                const int want = inside ? pattern_color(rows, x, y, YELLOW) : sentinel;
                ASSERT_EQ(static_cast<int>(screen_pixel(x, y)), want)
                    << "run from " << start << " of " << length << " at x " << x;
            }
        }
    }
}

// ---- bar3d -------------------------------------------------------------

TEST(Bar3d, DrawsTheSideAndTopEdgesAtDepthAndThreeQuartersOfIt)
{
    GraphicsSession session;
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    constexpr unsigned w = WHITE;
    struct Expect {
        int x, y;
        unsigned with_top, without_top;
    };
    struct Case {
        int depth; // dy = depth * 3 / 4, truncated toward zero
        std::vector<Expect> pixels;
    };
    // Front face (60, 200)-(100, 240); the back corners sit at (dx, -dy).
    const Case cases[] = {
        {12, // dy 9
         {{112, 231, w, w}, {112, 191, w, w}, {112, 190, 0, 0}, {112, 232, 0, 0}, {106, 220, 0, 0},
          {72, 191, w, 0}, {86, 191, w, 0}, {86, 195, 0, 0}}},
        {5, // dy 3, where rounding would give 4
         {{105, 237, w, w}, {105, 197, w, w}, {105, 196, 0, 0}, {105, 238, 0, 0}, {65, 197, w, 0}, {65, 196, 0, 0}}},
        {-6, // dy -4, where flooring would give -5
         {{94, 244, w, w}, {94, 204, w, w}, {94, 245, 0, 0}, {54, 204, w, 0}, {57, 204, w, 0}, {54, 205, 0, 0}}},
    };
    for (const Case& c : cases) {
        for (const int top : {0, 1}) {
            cleardevice();
            bar3d(100, 240, 60, 200, c.depth, top); // corners out of order
            EXPECT_EQ(screen_pixel(80, 220), static_cast<unsigned>(RED)) << "front face filled";
            for (const Pixel& p : {Pixel{60, 200}, Pixel{100, 200}, Pixel{60, 240}, Pixel{100, 240}, Pixel{80, 200},
                                   Pixel{60, 220}})
                EXPECT_EQ(screen_pixel(p.first, p.second), w) << "front outline, depth " << c.depth;
            for (const Expect& e : c.pixels)
                EXPECT_EQ(screen_pixel(e.x, e.y), top != 0 ? e.with_top : e.without_top)
                    << "depth " << c.depth << " top " << top << " at " << e.x << "," << e.y;
        }
    }
}

TEST(Bar3d, WithoutDepthIsTheBarAndItsOutline)
{
    GraphicsSession session;
    setcolor(LIGHTBLUE);
    setfillstyle(HATCH_FILL, BROWN);
    setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
    bar3d(31, 17, 77, 59, 0, 1);
    const auto drawn = plotshow::testing::screen_copy();
    cleardevice();
    bar(31, 17, 77, 59);
    rectangle(31, 17, 77, 59);
    EXPECT_EQ(plotshow::testing::screen_copy(), drawn);
}

TEST(Bar3d, EdgesUseTheLineStyle)
{
    GraphicsSession session;
    setfillstyle(EMPTY_FILL, 0);
    setlinestyle(USERBIT_LINE, 0x8000, NORM_WIDTH);
    bar3d(10, 30, 20, 40, 8, 1); // dy 6
    // Only the first pixel of each of the nine edges: the front corners, then
    // (r, b), (r + dx, b - dy), (r, t), (r + dx, t - dy), (l + dx, t - dy).
    EXPECT_EQ(lit_pixels(), (std::set<Pixel>{{10, 30}, {20, 30}, {20, 40}, {10, 40}, {28, 34}, {28, 24}, {18, 24}}))
        << plotshow::testing::screen_text(5, 20, 30, 45);
}

// ---- Colour numbers ----------------------------------------------------

TEST(ColourMasking, LinesAndFillsStoreTheColourAndedWithMaxColour)
{
    struct Case {
        int driver, mode, color, stored;
    };
    for (const Case c : {Case{CGA, CGAC0, 7, 3}, Case{CGA, CGAC1, 6, 2}, Case{CGA, CGAC2, 15, 3}, Case{CGA, CGAC3, -1, 3},
                         Case{CGA, CGAHI, 3, 1}, Case{CGA, CGAHI, 2, 0}, Case{VGA, VGAHI, 21, 5}}) {
        GraphicsSession session(c.driver, c.mode);
        const int points[] = {40, 40, 60, 40, 50, 50};
        fill_screen(1);
        setcolor(c.color);
        setfillstyle(SOLID_FILL, c.color);
        line(0, 0, 30, 0);
        bar(0, 10, 30, 20);
        setlinestyle(USERBIT_LINE, 0, NORM_WIDTH); // the fill without its outline
        fillpoly(3, points);
        const auto stored = static_cast<unsigned>(c.stored);
        EXPECT_EQ(screen_pixel(15, 0), stored) << "line, colour " << c.color;
        EXPECT_EQ(screen_pixel(15, 15), stored) << "bar, colour " << c.color;
        EXPECT_EQ(screen_pixel(50, 44), stored) << "fillpoly, colour " << c.color;
    }
}

} // namespace
