// The write mode: in XOR_PUT the line family (line, lineto, linerel,
// rectangle, drawpoly, the bar3d outline) exclusive-ors its pixels with
// the screen, each pixel once per call, so the same call twice gives the
// screen back; fills, text and curves draw as in COPY_PUT.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics_state.h"
#include "raster_checks.h"
#include "test_support.h"

using plotshow::platform::state;
using plotshow::testing::clipping_fault;
using plotshow::testing::GraphicsSession;
using plotshow::testing::screen_copy;

namespace {

// A background where neighbouring pixels differ.
void draw_background()
{
    auto& screen = state().screen;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            screen.row(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 3) & 15);
}

struct Drawing {
    const char* name;
    std::function<void()> draw;
};

const int zigzag[] = {10, 10, 60, 40, 10, 70, 60, 100, 60, 40, 10, 10};
const int triangle[] = {100, 100, 200, 120, 150, 190, 100, 100};

// Calls that cover some pixels twice: rectangle corners, shared polyline
// vertices, a polyline going back over itself, thick and patterned lines,
// degenerate rectangles, and the bar3d outline whose edges meet.
const Drawing outlines[] = {
    {"line", [] { line(10, 20, 300, 170); }},
    {"steep line", [] { line(300, 10, 290, 400); }},
    {"horizontal line", [] { line(5, 50, 600, 50); }},
    {"vertical line", [] { line(50, 5, 50, 400); }},
    {"one-pixel line", [] { line(77, 77, 77, 77); }},
    {"lineto", [] { moveto(30, 40); lineto(200, 90); }},
    {"linerel", [] { moveto(30, 40); linerel(-20, 150); }},
    {"rectangle", [] { rectangle(20, 30, 220, 130); }},
    {"rectangle with corners swapped", [] { rectangle(220, 130, 20, 30); }},
    {"flat rectangle", [] { rectangle(20, 30, 220, 30); }},
    {"rectangle of one pixel", [] { rectangle(40, 40, 40, 40); }},
    {"closed polygon", [] { drawpoly(4, triangle); }},
    {"polyline over itself", [] { drawpoly(6, zigzag); }},
    {"thick rectangle", [] { setlinestyle(SOLID_LINE, 0, THICK_WIDTH); rectangle(20, 30, 220, 130); }},
    {"thick polyline", [] { setlinestyle(SOLID_LINE, 0, THICK_WIDTH); drawpoly(6, zigzag); }},
    {"dotted rectangle", [] { setlinestyle(DOTTED_LINE, 0, NORM_WIDTH); rectangle(20, 30, 221, 131); }},
    {"user pattern thick line", [] { setlinestyle(USERBIT_LINE, 0xF0F3, THICK_WIDTH); line(5, 300, 400, 250); }},
    {"bar3d outline", [] { setfillstyle(SOLID_FILL, BLUE); bar3d(50, 60, 120, 200, 20, 1); }},
    {"line off the screen", [] { line(-100, -50, 700, 600); }},
    {"line in a viewport", [] { setviewport(100, 100, 300, 200, 1); line(-50, -20, 400, 300); }},
};

// The settings each drawing starts from, in the given write mode.
void start_drawing(int mode)
{
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(SOLID_FILL, WHITE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTRED);
    setwritemode(mode);
}

std::vector<std::uint8_t> drawn_on(void (*background)(), int mode, const std::function<void()>& draw)
{
    background();
    start_drawing(mode);
    draw();
    return screen_copy();
}

void blank() { plotshow::testing::fill_screen(0); }

bool marks_clear()
{
    const auto& marks = state().outline_marks.pixels;
    return std::all_of(marks.begin(), marks.end(), [](std::uint8_t m) { return m == 0; });
}

TEST(XorWriteMode, TheSameCallTwiceGivesTheScreenBack)
{
    GraphicsSession session;
    for (const Drawing& d : outlines) {
        if (std::string(d.name) == "bar3d outline")
            continue; // its face is a fill, drawn opaque each time
        SCOPED_TRACE(d.name);
        draw_background();
        const std::vector<std::uint8_t> before = screen_copy();
        start_drawing(XOR_PUT);
        d.draw();
        EXPECT_NE(screen_copy(), before) << "drew nothing";
        start_drawing(XOR_PUT);
        d.draw();
        EXPECT_EQ(screen_copy(), before);
        EXPECT_TRUE(marks_clear());
    }
}

// On a blank screen, exclusive or with the colour gives the colour: each
// pixel the call covers, once or more often, is changed exactly once, so
// the corners of a rectangle and the vertices of a polyline show.
TEST(XorWriteMode, EachPixelOfOneCallChangesOnce)
{
    GraphicsSession session;
    for (const Drawing& d : outlines) {
        SCOPED_TRACE(d.name);
        if (std::string(d.name) == "bar3d outline")
            continue;
        EXPECT_EQ(drawn_on(blank, XOR_PUT, d.draw), drawn_on(blank, COPY_PUT, d.draw));
    }
    // The corners, spelled out.
    blank();
    start_drawing(XOR_PUT);
    rectangle(10, 10, 14, 12);
    EXPECT_EQ(plotshow::testing::screen_text(9, 9, 15, 13), ".......\n"
                                                           ".ccccc.\n"
                                                           ".c...c.\n"
                                                           ".ccccc.\n"
                                                           ".......\n");
}

// bar3d fills its face as ever and exclusive-ors its outline (front
// rectangle, side and top edges), each pixel once.
TEST(XorWriteMode, Bar3dFillsItsFaceAndXorsItsOutline)
{
    GraphicsSession session;
    const auto bar3d_call = [] {
        setfillstyle(SOLID_FILL, BLUE);
        bar3d(50, 60, 120, 200, 20, 1);
    };
    // The outline's pixels: a copy-mode bar3d with a colour-0 face on a blank screen.
    blank();
    start_drawing(COPY_PUT);
    setfillstyle(SOLID_FILL, 0);
    bar3d(50, 60, 120, 200, 20, 1);
    const std::vector<std::uint8_t> outline = screen_copy();

    draw_background();
    start_drawing(COPY_PUT);
    setfillstyle(SOLID_FILL, BLUE);
    bar(50, 60, 120, 200);
    std::vector<std::uint8_t> want = screen_copy();
    for (std::size_t i = 0; i < want.size(); ++i)
        if (outline[i] != 0)
            want[i] = static_cast<std::uint8_t>(want[i] ^ LIGHTRED);
    EXPECT_EQ(drawn_on(draw_background, XOR_PUT, bar3d_call), want);
}

// Everything but the line family draws as in copy mode.
TEST(XorWriteMode, FillsTextAndCurvesIgnoreIt)
{
    GraphicsSession session;
    static const int points[] = {300, 20, 400, 200, 250, 150};
    const Drawing others[] = {
        {"bar", [] { bar(10, 10, 100, 50); }},
        {"fillpoly", [] { fillpoly(3, points); }},
        {"fillellipse", [] { fillellipse(200, 200, 40, 30); }},
        {"circle", [] { circle(200, 200, 40); }},
        {"arc", [] { arc(200, 200, 10, 200, 40); }},
        {"ellipse", [] { ellipse(200, 200, 0, 360, 60, 20); }},
        {"pieslice", [] { pieslice(300, 300, 30, 120, 50); }},
        {"sector", [] { sector(300, 300, 200, 100, 50, 30); }},
        {"bitmap text", [] { outtextxy(20, 400, "Xor?"); }},
        {"stroked text", [] { settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4); outtextxy(20, 300, "Xor?"); }},
        {"floodfill",
         [] {
             setfillstyle(SOLID_FILL, LIGHTRED);
             bar(400, 400, 450, 450);
             setfillstyle(SOLID_FILL, BLACK);
             bar(401, 401, 449, 449);
             setfillstyle(SOLID_FILL, WHITE);
             floodfill(420, 420, LIGHTRED);
         }},
        {"putpixel", [] { putpixel(5, 5, YELLOW); }},
        {"clearviewport", [] { setviewport(500, 10, 600, 60, 1); clearviewport(); }},
    };
    for (const Drawing& d : others) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(drawn_on(draw_background, XOR_PUT, d.draw), drawn_on(draw_background, COPY_PUT, d.draw));
    }
}

TEST(XorWriteMode, WritesNothingOutsideTheClip)
{
    GraphicsSession session;
    for (const Drawing& d : outlines) {
        if (std::string(d.name) == "line in a viewport")
            continue; // sets a viewport of its own
        SCOPED_TRACE(d.name);
        const auto draw = [&] {
            setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
            setcolor(LIGHTRED);
            setwritemode(XOR_PUT);
            d.draw();
        };
        EXPECT_EQ(clipping_fault(30, 35, 150, 95, draw), "");
        EXPECT_EQ(clipping_fault(0, 0, 639, 479, draw), "");
        EXPECT_TRUE(marks_clear());
    }
    // Far coordinates: nothing on the screen, no marks left behind.
    setviewport(0, 0, 639, 479, 1);
    setwritemode(XOR_PUT);
    blank();
    line(INT_MIN, INT_MIN, INT_MAX, INT_MIN);
    rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    moveto(INT_MAX, INT_MAX);
    linerel(INT_MAX, INT_MAX);
    EXPECT_EQ(plotshow::testing::count_pixels(0), 640L * 480);
    EXPECT_TRUE(marks_clear());
}

TEST(SetWriteMode, RefusesOtherModesAndKeepsTheOneInForce)
{
    GraphicsSession session;
    setwritemode(XOR_PUT);
    for (int mode : {int{OR_PUT}, int{AND_PUT}, int{NOT_PUT}, -1, 99}) {
        setwritemode(mode);
        EXPECT_EQ(graphresult(), grError) << mode;
    }
    setcolor(WHITE);
    draw_background();
    const std::vector<std::uint8_t> before = screen_copy();
    line(0, 0, 100, 100);
    line(0, 0, 100, 100);
    EXPECT_EQ(screen_copy(), before) << "no longer exclusive or";
    setwritemode(COPY_PUT);
    EXPECT_EQ(graphresult(), grOk);
    line(0, 0, 100, 100);
    EXPECT_EQ(plotshow::testing::screen_pixel(50, 50), unsigned{WHITE});
}

TEST(SetWriteMode, InitgraphStartsInCopyMode)
{
    {
        GraphicsSession session;
        setwritemode(XOR_PUT);
    }
    GraphicsSession session;
    draw_background();
    setcolor(WHITE);
    line(0, 0, 100, 100);
    EXPECT_EQ(plotshow::testing::screen_pixel(50, 50), unsigned{WHITE});
}

TEST(SetWriteMode, RefusedWhileClosedAndTraced)
{
    setwritemode(XOR_PUT);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    GraphicsSession session;
    plotshow::testing::TraceCapture capture;
    setwritemode(XOR_PUT);
    setwritemode(7);
    EXPECT_EQ(capture.take(), (std::vector<std::string>{"setwritemode(1)", "setwritemode(7)"}));
}

} // namespace
