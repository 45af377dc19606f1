// The line plot and the point markers: the calls they make, the line
// pattern and style they leave, and clipping to the plot area.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot_support.h"

namespace {

using namespace plotshow::testing;

const auto& months = example_months;
const auto& sales = example_sales;

using LinePlot = ExampleWindowTest;

// ---- Line plot --------------------------------------------------------

TEST_F(LinePlot, WorkedExampleMovesToTheFirstPointAndDrawsToTheOthers)
{
    EXPECT_EQ(trace_of([] { plot_line(months, sales, 4, 2, 0xAAAA); }),
              on_example_plot_area({"setlinestyle(4,43690,1)", "setcolor(2)", "moveto(50,135)", "lineto(100,161)",
                                    "lineto(151,90)", "lineto(201,43)", "setlinestyle(0,65535,1)"}));
}

// Points are joined in array order, so x going back and forth zigzags; no
// point or one point draws nothing, and the solid style comes back always.
TEST_F(LinePlot, PointsAreJoinedInArrayOrder)
{
    const double x[] = {1, 3, 2};
    const double y[] = {2500, 2500, 5000};
    struct Case {
        std::uint16_t n;
        std::vector<std::string> moves;
    };
    const Case cases[] = {{0, {}},
                          {1, {"moveto(50,135)"}},
                          {3, {"moveto(50,135)", "lineto(151,135)", "lineto(100,90)"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<std::string> body = {"setlinestyle(4,65535,1)", "setcolor(3)"};
        body.insert(body.end(), c.moves.begin(), c.moves.end());
        body.push_back("setlinestyle(0,65535,1)");
        EXPECT_EQ(trace_of([&] { plot_line(c.n == 0 ? nullptr : x, c.n == 0 ? nullptr : y, c.n, 3, 0xFFFF); }),
                  on_example_plot_area(body));
    }
}

// Pixel i of the line, from its first end, is drawn when bit 15 - i is set.
TEST_F(LinePlot, PatternDecidesWhichPixelsOfTheLineAreDrawn)
{
    struct Case {
        std::uint16_t pattern;
        const char* row;
    };
    const Case cases[] = {{0xFFFF, "eeeeeeeeeeeeeeeeeeee"},
                          {0xAAAA, "e.e.e.e.e.e.e.e.e.e."},
                          {0xC000, "ee..............ee.."}};
    const double x[] = {1, 2};
    const double y[] = {5000, 5000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        fill_screen(0);
        plot_line(x, y, 2, 14, c.pattern);
        // The line runs along screen row 110 from column 110 to 160.
        EXPECT_EQ(screen_text(110, 110, 129, 110), std::string(c.row) + "\n");
        EXPECT_EQ(screen_text(110, 109, 129, 109), std::string(20, '.') + "\n");
        linesettingstype after{};
        getlinesettings(&after);
        EXPECT_EQ(after.linestyle, SOLID_LINE);
        EXPECT_EQ(after.thickness, NORM_WIDTH);
    }
}

// A point beyond the plot area still ends its segments, which are cut at
// the plot area's edges.
TEST_F(LinePlot, SegmentsLeavingThePlotAreaAreClipped)
{
    fill_screen(5);
    const double x[] = {1, 9, 3};
    const double y[] = {5000, -20000, 5000};
    plot_line(x, y, 3, 14, 0xFFFF);
    EXPECT_EQ(pixels_outside_not(60, 20, 311, 199, 5), 0);
    EXPECT_EQ(screen_pixel(110, 110), 14u) << "the first point";
    EXPECT_EQ(screen_pixel(211, 110), 14u) << "the last point";
    EXPECT_GT(count_pixels(14), 100);
}

// ---- Markers ----------------------------------------------------------

class Markers : public LinePlot {};

// One marker of each kind at the first worked-example point, in colour 14.
TEST_F(Markers, EachKindCallsItsDrawerWithItsFillFlag)
{
    const std::vector<std::string> polygon_styles = {"setfillstyle(1,14)", "setcolor(14)"};
    const std::vector<std::string> circle_styles = {"setcolor(14)", "setfillstyle(1,14)"};
    struct Case {
        std::uint16_t kind;
        std::vector<std::string> styles;
        std::vector<std::string> shape;
    };
    const Case cases[] = {
        {0,
         {"setlinestyle(0,0,1)", "setcolor(14)"},
         {"moveto(46,135)", "lineto(54,135)", "moveto(50,131)", "lineto(50,139)"}},
        {1, circle_styles, {"circle(50,135,4)"}},
        {2, circle_styles, {"fillellipse(50,135,4,3)"}},
        {3, polygon_styles, {"drawpoly(4,[50,131,54,139,46,139,50,131])"}},
        {4, polygon_styles, {"fillpoly(4,[50,131,54,139,46,139,50,131])"}},
        {5, polygon_styles, {"drawpoly(5,[50,131,54,135,50,139,46,135,50,131])"}},
        {6, polygon_styles, {"fillpoly(5,[50,131,54,135,50,139,46,135,50,131])"}},
        {7, polygon_styles, {"rectangle(46,131,54,139)"}},
        {8, polygon_styles, {"bar(46,131,54,139)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<std::string> body = c.styles;
        body.insert(body.end(), c.shape.begin(), c.shape.end());
        EXPECT_EQ(trace_of([&] { plot_markers(months, sales, 1, 14, c.kind); }), on_example_plot_area(body));
    }
}

TEST_F(Markers, MarkersFollowThePointsInArrayOrder)
{
    const auto lines = trace_of([] { plot_markers(months, sales, 4, 2, 6); });
    EXPECT_EQ(lines_starting(lines, "fillpoly("),
              (std::vector<std::string>{"fillpoly(5,[50,131,54,135,50,139,46,135,50,131])",
                                        "fillpoly(5,[100,157,104,161,100,165,96,161,100,157])",
                                        "fillpoly(5,[151,86,155,90,151,94,147,90,151,86])",
                                        "fillpoly(5,[201,39,205,43,201,47,197,43,201,39])"}));
    EXPECT_EQ(trace_of([] { plot_markers(nullptr, nullptr, 0, 2, 6); }), on_example_plot_area({}));
}

// No tenth marker exists: a kind above 8, a negative one included, draws
// nothing and leaves the viewport alone.
TEST_F(Markers, KindAboveEightDrawsNothing)
{
    for (const std::uint16_t kind : {std::uint16_t{9}, std::uint16_t{200}, static_cast<std::uint16_t>(-1)}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(trace_of([=] { plot_markers(months, sales, 4, 2, kind); }).empty());
    }
}

// Corner points are signed 16-bit and wrap.
TEST_F(Markers, CornerArithmeticWrapsAtSixteenBits)
{
    EXPECT_EQ(trace_of([] { marker_square(32767, -32768, 1, 0); }),
              (std::vector<std::string>{"setfillstyle(1,1)", "setcolor(1)", "rectangle(32763,32764,-32765,-32764)"}));
}

// A point at y_bottom maps one row below the plot area: only the upper
// rows of its marker show.
TEST_F(Markers, MarkerAtThePlotAreaEdgeIsCut)
{
    fill_screen(0);
    const double x[] = {1};
    const double y[] = {0};
    plot_markers(x, y, 1, 13, 8);
    EXPECT_EQ(pixels_inside_not(106, 196, 114, 199, 13), 0) << screen_text(104, 194, 116, 202);
    EXPECT_EQ(pixels_outside_not(106, 196, 114, 199, 0), 0) << screen_text(104, 194, 116, 202);
}

// The filled circle's vertical radius follows the screen's aspect factor.
TEST(FilledCircleMarker, VerticalRadiusFollowsTheScreenHeight)
{
    struct Case {
        int mode;
        const char* ellipse;
    };
    for (const Case c : {Case{VGAHI, "fillellipse(10,10,4,3)"}, Case{VGAMED, "fillellipse(10,10,4,2)"},
                         Case{VGALO, "fillellipse(10,10,4,1)"}}) {
        SCOPED_TRACE(c.ellipse);
        ChartSession session(VGA, c.mode);
        EXPECT_EQ(lines_starting(trace_of([] { marker_circle(10, 10, 2, 1); }), "fillellipse("),
                  std::vector<std::string>{c.ellipse});
        EXPECT_EQ(lines_starting(trace_of([] { marker_circle(10, 10, 2, 0); }), "circle("),
                  std::vector<std::string>{"circle(10,10,4)"});
    }
}

} // namespace
