// Clipping: every primitive drawn clipped to a viewport equals the same
// drawing unclipped, cut to the viewport, and changes nothing outside it;
// the screen edge always clips; coordinates far outside the screen, up to
// INT_MIN and INT_MAX, give exactly the pixels inside and cost no more
// than the clip.
#include <graphics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "raster_checks.h"
#include "test_support.h"

using plotshow::testing::clipping_fault;
using plotshow::testing::count_pixels;
using plotshow::testing::GraphicsSession;
using plotshow::testing::lit_pixels;
using plotshow::testing::Pixel;
using plotshow::testing::screen_pixel;

namespace {

struct Drawing {
    std::string name;
    std::function<void()> draw;
};

// Random lines, bars, outlines and polygons in viewport-relative
// coordinates reaching well past every side of a 640 x 200 screen.
std::vector<Drawing> random_drawings()
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> x(-250, 890);
    std::uniform_int_distribution<int> y(-150, 350);
    std::uniform_int_distribution<int> depth(-40, 40);
    std::vector<Drawing> out;
    struct Pen {
        const char* name;
        int style;
        unsigned pattern;
        int thickness;
    };
    const Pen pens[] = {{"thin", SOLID_LINE, 0, NORM_WIDTH},
                        {"thin patterned", USERBIT_LINE, 0x9C3E, NORM_WIDTH},
                        {"thick", SOLID_LINE, 0, THICK_WIDTH},
                        {"thick dashed", DASHED_LINE, 0, THICK_WIDTH}};
    for (int i = 0; i < 16; ++i) {
        const int x1 = x(random), y1 = y(random), x2 = x(random), y2 = y(random);
        for (const Pen& pen : pens) {
            out.push_back({std::string(pen.name) + " line " + std::to_string(x1) + "," + std::to_string(y1) + " " +
                               std::to_string(x2) + "," + std::to_string(y2),
                           [=] {
                               setcolor(LIGHTRED);
                               setlinestyle(pen.style, pen.pattern, pen.thickness);
                               line(x1, y1, x2, y2);
                               setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
                           }});
        }
    }
    // Lines along the axes, which become spans.
    for (int i = 0; i < 4; ++i) {
        const int x1 = x(random), y1 = y(random), x2 = x(random), y2 = y(random);
        out.push_back({"horizontal and vertical " + std::to_string(i), [=] {
                           setcolor(WHITE);
                           line(x1, y1, x2, y1);
                           line(x1, y1, x1, y2);
                           setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
                           line(x2, y2, x1, y2);
                           line(x2, y2, x2, y1);
                           setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
                       }});
    }
    for (int i = 0; i < 8; ++i) {
        const int l = x(random), t = y(random), r = x(random), b = y(random), d = depth(random);
        out.push_back({"bar, rectangle and bar3d " + std::to_string(i), [=] {
                           setcolor(YELLOW);
                           setfillstyle(i % 2 == 0 ? SOLID_FILL : INTERLEAVE_FILL, GREEN);
                           bar(l, t, r, b);
                           rectangle(r, b, l, t);
                           bar3d(l / 2, t / 2, r / 2, b / 2, d, i % 3);
                       }});
    }
    for (int i = 0; i < 8; ++i) {
        std::vector<int> points;
        for (int k = 0; k < 3 + i; ++k) {
            points.push_back(x(random));
            points.push_back(y(random));
        }
        out.push_back({"polygon of " + std::to_string(3 + i) + " points", [=] {
                           setcolor(LIGHTCYAN);
                           setfillstyle(i % 2 == 0 ? SOLID_FILL : WIDE_DOT_FILL, MAGENTA);
                           fillpoly(static_cast<int>(points.size() / 2), points.data());
                           drawpoly(static_cast<int>(points.size() / 2), points.data());
                       }});
    }
    return out;
}

TEST(Clipping, ClippedDrawingIsTheUnclippedDrawingCutToTheViewport)
{
    GraphicsSession session(VGA, VGALO); // 640 x 200 keeps the comparisons quick
    struct Box {
        int left, top, right, bottom;
    };
    const std::vector<Drawing> drawings = random_drawings();
    for (const Box v : {Box{100, 40, 300, 150}, Box{0, 0, 99, 49}, Box{540, 150, 639, 199}, Box{50, 60, 50, 60},
                        Box{0, 100, 639, 100}, Box{321, 0, 321, 199}}) {
        for (const Drawing& d : drawings)
            EXPECT_EQ(clipping_fault(v.left, v.top, v.right, v.bottom, d.draw), "")
                << d.name << " in viewport " << v.left << "," << v.top << "," << v.right << "," << v.bottom;
    }
}

TEST(Clipping, LinesLeaveTheViewportAtEveryPhaseOfTheirSlope)
{
    // Lines of small whole slopes from every start inside an 11 x 11
    // viewport, in all eight directions, leaving it and entering it: some
    // step lands exactly on each row or column boundary, where the
    // closed-form clip must start or stop.
    GraphicsSession session(VGA, VGALO);
    struct Slope {
        int run, rise;
    };
    for (const Slope s : {Slope{3, 1}, Slope{2, 1}, Slope{5, 2}, Slope{5, 3}, Slope{1, 1}, Slope{4, 3}, Slope{7, 2}}) {
        for (const bool steep : {false, true}) {
            for (const int sx : {-1, 1}) {
                for (const int sy : {-1, 1}) {
                    const int dx = sx * 9 * (steep ? s.rise : s.run);
                    const int dy = sy * 9 * (steep ? s.run : s.rise);
                    for (int start = 0; start <= 10; start += 2) {
                        const auto draw = [&] {
                            setcolor(WHITE);
                            line(start, 10 - start, start + dx, 10 - start + dy);
                            setcolor(YELLOW); // and entering, the same line reversed
                            line(start + dx, 10 - start + dy + 1, start, 10 - start + 1);
                        };
                        EXPECT_EQ(clipping_fault(200, 100, 210, 110, draw), "")
                            << "from " << start << "," << 10 - start << " by " << dx << "," << dy;
                    }
                }
            }
        }
    }
}

TEST(Clipping, TheScreenEdgeClipsWhenTheViewportDoesNot)
{
    GraphicsSession session(VGA, VGALO);
    setviewport(600, 180, 639, 199, 0);
    setfillstyle(SOLID_FILL, RED);
    bar(-10, -10, 100, 100);
    setcolor(WHITE);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(-10, 19, 60, 19); // the row below the screen's last is cut away
    setviewport(0, 0, 639, 199, 1);
    std::set<Pixel> want;
    for (int y = 170; y <= 199; ++y)
        for (int x = 590; x <= 639; ++x)
            want.insert({x, y});
    EXPECT_EQ(lit_pixels(), want);
    EXPECT_EQ(count_pixels(WHITE), 2 * 50);
    EXPECT_EQ(screen_pixel(590, 198), static_cast<unsigned>(WHITE));
}

TEST(Clipping, DrawingOutsideTheClipChangesNothing)
{
    GraphicsSession session;
    plotshow::testing::fill_screen(7);
    const auto before = plotshow::testing::screen_copy();
    setviewport(200, 100, 300, 200, 1);
    setfillstyle(SOLID_FILL, RED);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    const int left_of_it[] = {-50, -40, -2, 0, -2, 150, -90, 70};
    line(-2, -10, -2, 300);
    line(-300, -2, 400, -2);
    line(102, 0, 500, 400);
    bar(-100, -100, -1, 300);
    bar3d(0, 102, 100, 200, 0, 1);
    rectangle(-10, -10, 110, 110);
    rectangle(-3, -3, 103, 103);
    fillpoly(4, left_of_it);
    EXPECT_EQ(plotshow::testing::screen_copy(), before);
}

// ---- Far outside the screen --------------------------------------------

// Runs draw and says how long it took in milliseconds.
double milliseconds(const std::function<void()>& draw)
{
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A walk over every pixel of these lines takes seconds; clipped first they
// take microseconds. The bound leaves room for slow builds.
constexpr double instant_ms = 500.0;

TEST(FarCoordinates, LinesGiveExactlyThePixelsOfTheirWholeWalk)
{
    GraphicsSession session;
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        unsigned pattern;
        std::function<bool(int, int)> lit; // which screen pixels the line covers
    };
    const Case cases[] = {
        {"diagonal from corner to corner", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xFFFF,
         [](int x, int y) { return x == y; }},
        {"anti-diagonal", -2000000000, 2000000479, 2000000479, -2000000000, 0xFFFF,
         [](int x, int y) { return x + y == 479; }},
        // Pixel (k, k) is step k + 2000000003, so the pattern phase is k + 3.
        {"patterned diagonal", -2000000003, -2000000003, 2000000000, 2000000000, 0x8001,
         [](int x, int y) { return x == y && ((x + 3) % 16 == 0 || (x + 3) % 16 == 15); }},
        // Half way along is x = 0, a tie that goes to the smaller row.
        {"shallow, rising by one row", -2000000000, 0, 2000000000, 1, 0xFFFF,
         [](int x, int y) { return (x == 0 && y == 0) || (x >= 1 && y == 1); }},
        // The steep one's middle falls between rows -1 and 0.
        {"steep, moving by one column", 0, INT_MIN, 1, INT_MAX, 0xFFFF, [](int x, int) { return x == 1; }},
        // Step y + 2^31 has the parity of y.
        {"vertical, every other row", 5, INT_MIN, 5, INT_MAX, 0xAAAA,
         [](int x, int y) { return x == 5 && y % 2 == 0; }},
        {"horizontal", INT_MAX, 7, INT_MIN, 7, 0xFFFF, [](int, int y) { return y == 7; }},
        {"outside entirely", INT_MIN, -1, INT_MAX, -1, 0xFFFF, [](int, int) { return false; }},
    };
    for (const Case& c : cases) {
        cleardevice();
        setlinestyle(USERBIT_LINE, c.pattern, NORM_WIDTH);
        EXPECT_LT(milliseconds([&] { line(c.x1, c.y1, c.x2, c.y2); }), instant_ms) << c.name;
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                wrong += (screen_pixel(x, y) != 0) != c.lit(x, y);
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(FarCoordinates, FillsAndOutlinesFinishAtOnceAndCoverWhatTheyShould)
{
    GraphicsSession session;
    setviewport(300, 200, 639, 479, 1); // the offset must not overflow either
    setfillstyle(SOLID_FILL, BLUE);
    setcolor(WHITE);
    const double ms = milliseconds([] {
        bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        bar3d(INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN, 1);
        bar3d(INT_MIN, 10, INT_MAX, 20, INT_MAX, 1);
        const int corners[] = {INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX};
        fillpoly(4, corners);
        drawpoly(4, corners);
        moveto(INT_MAX, INT_MAX);
        linerel(INT_MAX, INT_MIN);
        lineto(INT_MIN, INT_MIN);
    });
    EXPECT_LT(ms, instant_ms);

    // A triangle whose long edge is x + y = 1000, far beyond the screen
    // at its ends: the fill covers the pixel centres with x + y <= 1000.
    setviewport(0, 0, 639, 479, 1);
    cleardevice();
    setlinestyle(USERBIT_LINE, 0, NORM_WIDTH);
    const int triangle[] = {-2000000000, -2000000000, 2000001000, -2000000000, -2000000000, 2000001000};
    EXPECT_LT(milliseconds([&] { fillpoly(3, triangle); }), instant_ms);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            wrong += (screen_pixel(x, y) == BLUE) != (x + y <= 1000);
    EXPECT_EQ(wrong, 0);
}

} // namespace
