// The pie chart: the pie's geometry, the slices' angles and centres, the
// label points written back, the one-degree wedge, the values that count
// for nothing, and the placement table that cannot be obtained.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plot_support.h"

namespace {

using namespace plotshow::testing;

const auto& sales = example_sales;

// The dashboard's pie window: plot area 252 x 180 (60, 20 to 311, 199),
// x from 0 to 10, y from 10 at the top to 0, labels in font 0 size 1,
// colour 14.
class Pie : public ::testing::Test {
protected:
    Pie()
    {
        select_window(6);
        set_axis_ranges(0, 10, 10, 0);
        set_label_font(6, 0, 1);
        set_label_color(6, 14);
        make_pie(5, 5, 3, 0.4, &pie_spec);
    }

    // n slices, slice i with fill i + 1, outline 15, pattern 1, no label;
    // label points set to a value no plot writes.
    void use_slices(std::size_t n)
    {
        slices.assign(n, PieSlice{});
        for (std::size_t i = 0; i < n; ++i) {
            slices[i].fill_color = static_cast<std::int16_t>(i + 1);
            slices[i].outline_color = 15;
            slices[i].pattern = 1;
            slices[i].label_x = unwritten;
            slices[i].label_y = unwritten;
        }
        pie_spec.n_slices = static_cast<std::uint16_t>(n);
        pie_spec.slices = slices.data();
    }

    static constexpr std::int16_t unwritten = -999;
    ChartSession session;
    PieSpec pie_spec{};
    std::vector<PieSlice> slices;
};

// The rim point at whole degree a around (x, y) for radius 75, as the
// graphics interface's arcs place it.
struct Point {
    int x;
    int y;
};

Point rim(int x, int y, int degrees)
{
    const double a = degrees * 3.14159265358979323846 / 180.0;
    return {x + static_cast<int>(std::lround(75 * std::cos(a))), y - static_cast<int>(std::lround(75 * std::sin(a)))};
}

// ---- Geometry ---------------------------------------------------------

TEST_F(Pie, MakePieMovesTheCentreInFromTheLargerEndsOnly)
{
    struct Case {
        double x_left, x_right;
        double center_x, center_y;
        double expected_x, expected_y;
    };
    const Case cases[] = {
        {0, 10, 5, 5, 5, 5},
        {0, 10, 8, 9, 7, 7},
        {0, 10, 1, 1, 1, 1},
        {10, 0, 8, 9, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.center_x);
        set_axis_ranges(c.x_left, 10, c.x_right, 0);
        PieSlice any{};
        PieSpec made{9, 9, 9, 9, 9, &any};
        make_pie(c.center_x, c.center_y, 3, 0.4, &made);
        EXPECT_EQ(made.center_x, c.expected_x);
        EXPECT_EQ(made.center_y, c.expected_y);
        EXPECT_EQ(made.radius, 3);
        EXPECT_EQ(made.explode, 0.4);
        EXPECT_EQ(made.n_slices, 0);
        EXPECT_EQ(made.slices, nullptr);
    }
}

// Angles 0-55, 55-79, 79-191 and 191-360; the third slice, exploded, moves
// its centre to (118, 84); the arcs end at each slice's middle degree.
TEST_F(Pie, WorkedExampleAnglesAndExplodedCentre)
{
    use_slices(4);
    slices[2].exploded = 1;
    const auto lines = trace_of([&] { plot_pie(pie_spec, sales); });
    EXPECT_EQ(lines_starting(lines, "pieslice("),
              (std::vector<std::string>{"pieslice(126,90,0,55,75)", "pieslice(126,90,55,79,75)",
                                        "pieslice(118,84,79,191,75)", "pieslice(126,90,191,360,75)"}));
    EXPECT_EQ(lines_starting(lines, "arc("),
              (std::vector<std::string>{"arc(126,90,0,27,75)", "arc(126,90,55,67,75)", "arc(118,84,79,135,75)",
                                        "arc(126,90,191,275,75)"}));
    EXPECT_EQ(lines.front(), example_plot_viewport);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), full_screen_viewport);
}

// Each slice is drawn whole, its label at the end point of its arc, before
// the next; the label points go back into the caller's records. Depends on
// the arc end points of the graphics interface.
TEST_F(Pie, LabelsGoAtTheRimHalfwayRoundEachSlice)
{
    use_slices(4);
    slices[2].exploded = 1;
    const char* names[] = {"Jan", "Feb", "Mar", "Apr"};
    for (int i = 0; i < 4; ++i)
        slices[static_cast<std::size_t>(i)].label = names[i];
    struct Expected {
        int x, y, start, end, middle;
    };
    const Expected expected[] = {{126, 90, 0, 55, 27}, {126, 90, 55, 79, 67}, {118, 84, 79, 191, 135},
                                 {126, 90, 191, 360, 275}};
    std::vector<std::string> body;
    for (int i = 0; i < 4; ++i) {
        const Expected& e = expected[i];
        const Point from = rim(e.x, e.y, e.start);
        const Point to = rim(e.x, e.y, e.middle);
        const std::string centre = std::to_string(e.x) + "," + std::to_string(e.y);
        const std::string label_point = std::to_string(to.x) + "," + std::to_string(to.y);
        body.push_back("setfillstyle(1," + std::to_string(i + 1) + ")");
        body.push_back("setcolor(15)");
        body.push_back("pieslice(" + centre + "," + std::to_string(e.start) + "," + std::to_string(e.end) + ",75)");
        body.push_back("arc(" + centre + "," + std::to_string(e.start) + "," + std::to_string(e.middle) + ",75)");
        body.push_back("getarccoords() = {" + centre + "," + std::to_string(from.x) + "," + std::to_string(from.y) +
                       "," + label_point + "}");
        body.push_back("settextstyle(0,0,1)");
        body.push_back("setcolor(14)");
        body.push_back("settextjustify(0,2)");
        body.push_back("outtextxy(" + label_point + ",\"" + names[i] + "\")");
    }
    EXPECT_EQ(trace_of([&] { plot_pie(pie_spec, sales); }), on_example_plot_area(body));
    const Point first = rim(126, 90, 27);
    EXPECT_EQ(slices[0].label_x, first.x);
    EXPECT_EQ(slices[0].label_y, first.y);
    EXPECT_EQ(first.x, 193) << "the worked example's first label point";
    EXPECT_EQ(first.y, 56);
    const Point exploded = rim(118, 84, 135);
    EXPECT_EQ(slices[2].label_x, exploded.x);
    EXPECT_EQ(slices[2].label_y, exploded.y);
}

// A single slice is the whole disc and its label point lies left of the
// centre; a slice without a label gets no text but its point all the same.
TEST_F(Pie, SingleUnlabelledSliceIsAFullDiscWithItsPointWritten)
{
    use_slices(1);
    const double value[] = {42};
    const auto lines = trace_of([&] { plot_pie(pie_spec, value); });
    EXPECT_EQ(lines_starting(lines, "pieslice("), std::vector<std::string>{"pieslice(126,90,0,360,75)"});
    EXPECT_EQ(lines_starting(lines, "arc("), std::vector<std::string>{"arc(126,90,0,180,75)"});
    EXPECT_TRUE(lines_starting(lines, "outtextxy(").empty());
    EXPECT_TRUE(lines_starting(lines, "settextstyle(").empty());
    EXPECT_EQ(slices[0].label_x, 51);
    EXPECT_EQ(slices[0].label_y, 90);
}

// Thirteen equal shares add up to a hair below 360: the last slice ends at
// 359 and nothing fills the last degree. A share below one degree gives a
// slice with equal start and end.
TEST_F(Pie, RoundingLeavesTheLastDegreeAndTinySharesHaveNoWidth)
{
    use_slices(13);
    const std::vector<double> equal(13, 1.0);
    const auto lines = lines_starting(trace_of([&] { plot_pie(pie_spec, equal.data()); }), "pieslice(");
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[11], "pieslice(126,90,304,332,75)");
    EXPECT_EQ(lines[12], "pieslice(126,90,332,359,75)");

    use_slices(2);
    const double tiny_first[] = {1, 1000};
    EXPECT_EQ(lines_starting(trace_of([&] { plot_pie(pie_spec, tiny_first); }), "pieslice("),
              (std::vector<std::string>{"pieslice(126,90,0,0,75)", "pieslice(126,90,0,360,75)"}));
}

// Negative values, values that are not numbers and infinite ones count
// as zero.
TEST_F(Pie, ValuesThatAreNotPositiveNumbersCountAsZero)
{
    use_slices(5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {2500, -100, nan, inf, 5000};
    EXPECT_EQ(lines_starting(trace_of([&] { plot_pie(pie_spec, values); }), "pieslice("),
              (std::vector<std::string>{"pieslice(126,90,0,120,75)", "pieslice(126,90,120,120,75)",
                                        "pieslice(126,90,120,120,75)", "pieslice(126,90,120,120,75)",
                                        "pieslice(126,90,120,360,75)"}));
}

// Nothing to draw: no slices, no positive total, or no placement table.
// Then nothing is drawn, the viewport is not touched and no label point
// is written.
TEST_F(Pie, NothingToDrawLeavesViewportAndLabelsAlone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double huge = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        std::vector<double> values;
        int allocations;
    };
    const Case cases[] = {
        {"all zero", {0, 0, 0}, -1},         {"negative", {-1, -2, 0}, -1}, {"not numbers", {nan, -inf, inf}, -1},
        {"total overflows", {huge, huge, 1}, -1}, {"no table", {2500, 1050.25, 5000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_slices(3);
        std::vector<std::string> lines;
        if (c.allocations < 0) {
            lines = trace_of([&] { plot_pie(pie_spec, c.values.data()); });
        } else {
            AllocationsFailAfter refuse(c.allocations);
            lines = trace_of([&] { plot_pie(pie_spec, c.values.data()); });
        }
        EXPECT_TRUE(lines.empty());
        for (const PieSlice& s : slices) {
            EXPECT_EQ(s.label_x, unwritten);
            EXPECT_EQ(s.label_y, unwritten);
        }
    }
    use_slices(0);
    EXPECT_TRUE(trace_of([&] { plot_pie(pie_spec, nullptr); }).empty()) << "no slices: the values are not read";
}

// A pie near the smaller ends stays where it is and is cut at the plot
// area's edges. Depends on the filled sectors of the graphics interface.
TEST_F(Pie, PieBeyondThePlotAreaIsClipped)
{
    fill_screen(5);
    make_pie(1, 1, 3, 0.4, &pie_spec);
    use_slices(2);
    slices[1].exploded = 1;
    const double values[] = {1, 1};
    plot_pie(pie_spec, values);
    EXPECT_EQ(pixels_outside_not(60, 20, 311, 199, 5), 0);
    EXPECT_GT(count_pixels(1), 0);
    EXPECT_GT(count_pixels(2), 0);
}

} // namespace
