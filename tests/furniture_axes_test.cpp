// Axes, ticks and grid lines, checked call by call on the worked example's
// window: plot area 60, 20 to 311, 199; x 0 to 5 by 1; y 10000 (top) to 0
// by 1000; outer ticks; both axes crossing at 0.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_session.h"
#include "test_support.h"

using plotshow::testing::ChartSession;
using plotshow::testing::select_example_window;
using plotshow::testing::TraceCapture;

namespace {

using Lines = std::vector<std::string>;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

const std::vector<int> x_tick_columns{60, 110, 160, 211, 261, 312};
const std::vector<int> y_tick_rows{200, 182, 164, 145, 128, 110, 92, 74, 56, 38, 20};

std::string call(const char* name, std::initializer_list<int> args)
{
    std::string out = std::string(name) + "(";
    const char* sep = "";
    for (int a : args) {
        out += sep + std::to_string(a);
        sep = ",";
    }
    return out + ")";
}

const std::string axis_pen_x = "setcolor(15)";
const std::string solid = "setlinestyle(0,0,1)";

Lines x_axis_lines(int axis_row, const std::vector<int>& columns, int tick_end_row)
{
    Lines out{axis_pen_x, solid, call("line", {60, axis_row, 311, axis_row})};
    for (int px : columns) {
        out.push_back(call("moveto", {px, axis_row}));
        out.push_back(call("lineto", {px, tick_end_row}));
    }
    return out;
}

Lines y_axis_lines(int axis_column, const std::vector<int>& rows, int tick_end_column)
{
    Lines out{axis_pen_x, solid, call("line", {axis_column, 20, axis_column, 199})};
    for (int py : rows) {
        out.push_back(call("moveto", {axis_column, py}));
        out.push_back(call("lineto", {tick_end_column, py}));
    }
    return out;
}

class Axes : public ::testing::Test {
protected:
    Axes() { select_example_window(); }
    ChartSession session;
    TraceCapture capture;
};

TEST_F(Axes, XAxisWorkedExample)
{
    draw_x_axis();
    EXPECT_EQ(capture.take(), x_axis_lines(200, x_tick_columns, 203));
}

TEST_F(Axes, YAxisWorkedExample)
{
    draw_y_axis();
    EXPECT_EQ(capture.take(), y_axis_lines(60, y_tick_rows, 57));
}

// Style 2 points ticks outward (down, left); any other non-zero style
// inward; 0 leaves the line alone. Each axis reads only its own style.
TEST_F(Axes, TickStyles)
{
    struct Case {
        std::int16_t style;
        int x_tick_end;
        int y_tick_end;
    };
    for (const Case c : {Case{1, 197, 63}, Case{3, 197, 63}, Case{-2, 197, 63}, Case{32767, 197, 63}}) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        set_x_ticks(1, c.style);
        set_y_ticks(1000, 2);
        draw_x_axis();
        EXPECT_EQ(capture.take(), x_axis_lines(200, x_tick_columns, c.x_tick_end));
        set_x_ticks(1, 2);
        set_y_ticks(1000, c.style);
        draw_y_axis();
        EXPECT_EQ(capture.take(), y_axis_lines(60, y_tick_rows, c.y_tick_end));
    }
    set_x_ticks(1, 0);
    set_y_ticks(1000, 0);
    draw_x_axis();
    draw_y_axis();
    EXPECT_EQ(capture.take(), (Lines{axis_pen_x, solid, call("line", {60, 200, 311, 200}), axis_pen_x, solid,
                                     call("line", {60, 20, 60, 199})}));
}

TEST_F(Axes, CrossingValuesPlaceTheAxesAndAxisColourIsUsed)
{
    set_axis_cross(2.5, 5000.0);
    set_axis_color(6, 4);
    set_x_ticks(1, 0);
    set_y_ticks(1000, 0);
    draw_x_axis();
    draw_y_axis();
    EXPECT_EQ(capture.take(), (Lines{"setcolor(4)", solid, call("line", {60, 110, 311, 110}), "setcolor(4)", solid,
                                     call("line", {186, 20, 186, 199})}));
}

TEST_F(Axes, WalksOfOtherRanges)
{
    struct Case {
        const char* what;
        double x_left, x_right, step;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {"range not a whole number of steps", 0, 5, 2, {60, 160, 261}},
        // World 0 to 5 walked upward, which runs right to left here.
        {"reversed range", 5, 0, 1, {312, 261, 211, 160, 110, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_axis_ranges(c.x_left, 10000, c.x_right, 0);
        set_x_ticks(c.step, 2);
        draw_x_axis();
        EXPECT_EQ(capture.take(), x_axis_lines(200, c.columns, 203));
    }
}

// A fresh window: x 0 to 1 by 0.1 gives eleven ticks; the eleventh value,
// 0.9999999999999999, maps to 311, not 312.
TEST(AxesFresh, AccumulatedStepsGiveElevenTicks)
{
    ChartSession session;
    select_window(6);
    TraceCapture capture;
    draw_x_axis();
    EXPECT_EQ(capture.take(), x_axis_lines(200, {60, 85, 110, 135, 160, 186, 211, 236, 261, 286, 311}, 203));
}

TEST_F(Axes, GridLinesAtEveryNthTick)
{
    draw_y_grid(3);
    Lines expected{solid, "setcolor(15)"};
    for (int row : {200, 145, 92, 38})
        expected.push_back(call("line", {60, row, 311, row}));
    EXPECT_EQ(capture.take(), expected);

    draw_x_grid(1);
    expected = {solid, "setcolor(15)"};
    for (int px : x_tick_columns)
        expected.push_back(call("line", {px, 20, px, 199}));
    EXPECT_EQ(capture.take(), expected);

    // The stride is the step times every: 5 steps of 1 reach x 5 exactly.
    draw_x_grid(5);
    EXPECT_EQ(capture.take(), (Lines{solid, "setcolor(15)", call("line", {60, 20, 60, 199}),
                                     call("line", {312, 20, 312, 199})}));
}

TEST_F(Axes, GridsDrawNothingForStyleZeroOrEveryZero)
{
    draw_x_grid(0);
    draw_y_grid(0);
    set_x_ticks(1, 0);
    set_y_ticks(1000, 0);
    draw_x_grid(1);
    draw_y_grid(1);
    EXPECT_EQ(capture.take(), Lines{});
}

// A walk that cannot end gives no ticks and no grid lines; the axis line is
// still drawn, where its crossing value maps.
TEST_F(Axes, WalksThatCannotEndDrawOnlyTheAxisLines)
{
    struct Case {
        const char* what;
        double x_left, y_top, x_right, y_bottom;
        double x_step, y_step;
        int axis_row;    // of the x axis
        int axis_column; // of the y axis
    };
    const Case cases[] = {
        {"zero steps", 0, 10000, 5, 0, 0, 0, 200, 60},
        {"negative steps", 0, 10000, 5, 0, -1, -1000, 200, 60},
        {"steps not a number", 0, 10000, 5, 0, nan, nan, 200, 60},
        {"steps too small to move the values", 0, 1e20, 5, 0, 1e-300, 1, 200, 60},
        {"range ends infinite", 0, inf, inf, 0, 1, 1000, 20, 60},
        {"range ends not a number", nan, 10000, 5, nan, 1, 1000, 20, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_axis_ranges(c.x_left, c.y_top, c.x_right, c.y_bottom);
        set_x_ticks(c.x_step, 2);
        set_y_ticks(c.y_step, 2);
        draw_x_axis();
        draw_y_axis();
        draw_x_grid(1);
        draw_y_grid(2);
        EXPECT_EQ(capture.take(),
                  (Lines{axis_pen_x, solid, call("line", {60, c.axis_row, 311, c.axis_row}), axis_pen_x, solid,
                         call("line", {c.axis_column, 20, c.axis_column, 199}), solid, "setcolor(15)", solid,
                         "setcolor(15)"}));
    }
}

// A walk of more values than a 16-bit count, 100001 ticks from column 60
// to 312 (the right end maps one past the plot area) and from row 200 up
// to row 20, puts a tick on every column and row, the far ones included;
// so do the grid lines.
TEST(AxesFresh, LongWalksReachTheFarEnd)
{
    ChartSession session;
    select_example_window();
    set_axis_ranges(0, 100000, 100000, 0);
    set_x_ticks(1, 2);
    set_y_ticks(1, 2);
    cleardevice();
    draw_x_axis();
    draw_y_axis();
    std::string bare_columns;
    for (int x = 60; x <= 312; ++x)
        if (plotshow::testing::screen_pixel(x, 202) != 15)
            bare_columns += " " + std::to_string(x);
    EXPECT_EQ(bare_columns, "") << "columns without an x tick";
    std::string bare_rows;
    for (int y = 20; y <= 200; ++y)
        if (plotshow::testing::screen_pixel(58, y) != 15)
            bare_rows += " " + std::to_string(y);
    EXPECT_EQ(bare_rows, "") << "rows without a y tick";

    cleardevice();
    draw_x_grid(1);
    const long every_column = 253L * 180; // 180 rows from 20 to 199
    EXPECT_EQ(plotshow::testing::count_pixels(15), every_column);
}

// A plot area whose left edge wrapped below 0 is passed on as a negative
// column, and a tick end past row 32767 wraps to a negative row.
TEST_F(Axes, PixelsArePassedAsSigned16Bit)
{
    set_plot_margins(6, -70, 0, 0, 0); // plot_left 65526, 322 pixels wide
    set_x_ticks(5, 2);
    draw_x_axis();
    EXPECT_EQ(capture.take(), (Lines{axis_pen_x, solid, call("line", {-10, 200, 311, 200}), call("moveto", {-10, 200}),
                                     call("lineto", {-10, 203}), call("moveto", {312, 200}),
                                     call("lineto", {312, 203})}));
    set_axis_ranges(0, 0, 5, -180); // one row per world unit
    set_axis_cross(0, 32747);       // row 20 + 32747 = 32767
    draw_x_axis();
    EXPECT_EQ(capture.take(), (Lines{axis_pen_x, solid, call("line", {-10, 32767, 311, 32767}),
                                     call("moveto", {-10, 32767}), call("lineto", {-10, -32766}),
                                     call("moveto", {312, 32767}), call("lineto", {312, -32766})}));
}

} // namespace
