// The smooth curve: chord lengths, the not-a-knot spline's numbers, the
// polyline drawn through its samples, the choices for short and repeated
// series, and every way its working memory can run out.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plot_support.h"
#include "trace.h"

namespace {

using namespace plotshow::testing;

const auto& months = example_months;
const auto& sales = example_sales;

// The worked example's points as plot-area pixels.
const double pixel_x[] = {50, 100, 151, 201};
const double pixel_y[] = {135, 161, 90, 43};

// Chord-length knots of points, as the curve computes them.
std::vector<double> chord_knots(const double* x, const double* y, std::size_t n)
{
    std::vector<double> t(n, 0.0);
    for (std::size_t i = 1; i < n; ++i)
        t[i] = point_distance(x[i], y[i], x[i - 1], y[i - 1]) + t[i - 1];
    return t;
}

TEST(PointDistance, IsTheEuclideanDistance)
{
    struct Case {
        double x1, y1, x2, y2, distance;
    };
    for (const Case c : {Case{0, 0, 3, 4, 5}, Case{3, 4, 0, 0, 5}, Case{7, 7, 7, 7, 0}, Case{-2, 1, 0, 1, 2},
                         Case{65535, 0, 0, 0, 65535}}) {
        EXPECT_DOUBLE_EQ(point_distance(c.x1, c.y1, c.x2, c.y2), c.distance);
    }
}

// ---- Spline numbers ---------------------------------------------------

TEST(SplineFit, WorkedExampleKnotsAndSamples)
{
    const std::vector<double> t = chord_knots(pixel_x, pixel_y, 4);
    const double expected_knots[] = {0, 56.356, 143.775, 212.397};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(t[static_cast<std::size_t>(i)], expected_knots[i], 5e-4) << "knot " << i;

    double sx[16];
    double sy[16];
    spline_fit(pixel_x, t.data(), 4, sx);
    spline_fit(pixel_y, t.data(), 4, sy);
    EXPECT_EQ(sx[0], 50.0);
    EXPECT_EQ(sy[0], 135.0);
    struct Sample {
        int index;
        int x;
        int y;
    };
    for (const Sample s : {Sample{4, 100, 160}, Sample{10, 149, 92}, Sample{14, 188, 47}}) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(std::trunc(sx[s.index]), s.x) << sx[s.index];
        EXPECT_EQ(std::trunc(sy[s.index]), s.y) << sy[s.index];
    }
    EXPECT_NEAR(sx[15], 201, 1e-9) << "the last sample lies on the last point";
    EXPECT_NEAR(sy[15], 43, 1e-9);
}

// With four or more points the not-a-knot spline through samples of one
// cubic is that cubic; three points give the parabola, two the line and
// one the constant. Knots are unevenly spaced so that every coefficient of
// the system matters.
TEST(SplineFit, ReproducesThePolynomialOfTheRightDegree)
{
    struct Case {
        std::vector<double> knots;
        double c0, c1, c2, c3;
    };
    const Case cases[] = {
        {{0, 1.5, 2, 4.5, 7, 7.25, 11}, 2, -1, 0.5, -0.1},
        {{0, 3, 4, 9}, -7, 0.25, 2, 0.75},
        {{0, 2.5, 3}, 4, -3, 1.5, 0},
        {{0, 10}, 1, 0.5, 0, 0},
        {{0}, 42, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto n = static_cast<std::uint16_t>(c.knots.size());
        SCOPED_TRACE(n);
        const auto f = [&](double p) { return c.c0 + p * (c.c1 + p * (c.c2 + p * c.c3)); };
        std::vector<double> values;
        for (double k : c.knots)
            values.push_back(f(k));
        std::vector<double> samples(4u * n);
        spline_fit(values.data(), c.knots.data(), n, samples.data());
        const double step = c.knots.back() / static_cast<double>(4 * n - 1);
        double p = 0.0;
        for (std::size_t j = 0; j < samples.size(); ++j, p += step)
            EXPECT_NEAR(samples[j], f(p), 1e-9 * (1 + std::fabs(f(p)))) << "sample " << j;
    }
}

// ---- The curve --------------------------------------------------------

using SmoothLine = ExampleWindowTest;

// Sample 4 x n - 1, on the last point, is not drawn.
TEST_F(SmoothLine, WorkedExampleDrawsSamplesZeroToFourteen)
{
    const auto lines = trace_of([] { plot_smooth_line(months, sales, 4, 9); });
    ASSERT_EQ(lines.size(), 1 + 1 + 1 + 14 + full_screen_viewport.size());
    EXPECT_EQ(lines[0], example_plot_viewport);
    EXPECT_EQ(lines[1], "setcolor(9)");
    EXPECT_EQ(lines[2], "moveto(50,135)");
    const auto linetos = lines_starting(lines, "lineto(");
    ASSERT_EQ(linetos.size(), 14u);
    EXPECT_EQ(linetos[3], "lineto(100,160)") << "sample 4";
    EXPECT_EQ(linetos[9], "lineto(149,92)") << "sample 10";
    EXPECT_EQ(linetos[13], "lineto(188,47)") << "sample 14";
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), full_screen_viewport);
}

// A point on the same pixel as the one before it is merged into it, so
// repeats give exactly the curve without them.
TEST_F(SmoothLine, RepeatedPixelsAreMergedBeforeFitting)
{
    const double x[] = {1, 1, 2, 3, 3.001, 4, 4};
    const double y[] = {2500, 2500, 1050.25, 5000, 4999.99, 7560, 7560};
    EXPECT_EQ(trace_of([&] { plot_smooth_line(x, y, 7, 9); }),
              trace_of([] { plot_smooth_line(months, sales, 4, 9); }));
    // All on one pixel: one point.
    const double same_x[] = {2, 2, 2};
    const double same_y[] = {1050.25, 1050.25, 1050.3};
    EXPECT_EQ(trace_of([&] { plot_smooth_line(same_x, same_y, 3, 9); }),
              on_example_plot_area({"setcolor(9)", "moveto(100,161)", "lineto(100,161)", "lineto(100,161)"}));
}

TEST_F(SmoothLine, ShortSeries)
{
    EXPECT_TRUE(trace_of([] { plot_smooth_line(nullptr, nullptr, 0, 9); }).empty()) << "the viewport is not touched";
    // One point: a single pixel at it.
    EXPECT_EQ(trace_of([] { plot_smooth_line(months, sales, 1, 9); }),
              on_example_plot_area({"setcolor(9)", "moveto(50,135)", "lineto(50,135)", "lineto(50,135)"}));
    // Two points: the straight segment, sampled at sevenths of its length,
    // ending one sample short of its end.
    std::vector<std::string> segment = {"setcolor(9)", "moveto(50,135)"};
    for (int j = 1; j <= 6; ++j)
        segment.push_back("lineto(" + std::to_string(50 + 50 * j / 7) + "," + std::to_string(135 + 26 * j / 7) + ")");
    EXPECT_EQ(trace_of([] { plot_smooth_line(months, sales, 2, 9); }), on_example_plot_area(segment));
    // Three points: the parabola, 11 of its 12 samples drawn.
    const auto parabola = trace_of([] { plot_smooth_line(months, sales, 3, 9); });
    EXPECT_EQ(lines_starting(parabola, "moveto("), std::vector<std::string>{"moveto(50,135)"});
    EXPECT_EQ(lines_starting(parabola, "lineto(").size(), 10u);
}

// Points given right to left are followed in array order: the curve
// starts at the last month, and it is the same curve walked backward.
TEST_F(SmoothLine, FollowsThePointsInArrayOrder)
{
    const double x[] = {4, 3, 2, 1};
    const double y[] = {7560, 5000, 1050.25, 2500};
    const auto lines = trace_of([&] { plot_smooth_line(x, y, 4, 9); });
    EXPECT_EQ(lines[2], "moveto(201,43)");
    EXPECT_EQ(lines_starting(lines, "lineto(").size(), 14u);

    const double back_x[] = {201, 151, 100, 50};
    const double back_y[] = {43, 90, 161, 135};
    const std::vector<double> t = chord_knots(pixel_x, pixel_y, 4);
    const std::vector<double> back_t = chord_knots(back_x, back_y, 4);
    double forward[16];
    double backward[16];
    for (const auto& [values, back_values] : {std::pair{pixel_x, back_x}, std::pair{pixel_y, back_y}}) {
        spline_fit(values, t.data(), 4, forward);
        spline_fit(back_values, back_t.data(), 4, backward);
        for (int j = 0; j < 16; ++j)
            EXPECT_NEAR(backward[j], forward[15 - j], 1e-9) << "sample " << j;
    }
}

TEST_F(SmoothLine, CurveSwingingOutIsClippedToThePlotArea)
{
    fill_screen(5);
    const double y[] = {5000, 9800, -9000, 5000};
    plot_smooth_line(months, y, 4, 14);
    EXPECT_EQ(pixels_outside_not(60, 20, 311, 199, 5), 0);
    EXPECT_GT(count_pixels(14), 100);
}

// The curve's own five arrays: a refusal of any of them draws nothing and
// leaves the viewport alone.
TEST_F(SmoothLine, MissingWorkingMemoryDrawsNothing)
{
    for (int successes = 0; successes < 5; ++successes) {
        SCOPED_TRACE(successes);
        AllocationsFailAfter refuse(successes);
        EXPECT_TRUE(trace_of([] { plot_smooth_line(months, sales, 4, 9); }).empty());
    }
}

// ---- The spline's memory running out ends the program -----------------

// Runs at exit after the chart library's own hook: says whether graphics
// was closed by then and whether any of the curve had been drawn.
void report_at_exit()
{
    int curve_calls = 0;
    for (const std::string& line : plotshow::platform::trace_capture_take())
        curve_calls += line.rfind("moveto(", 0) == 0 || line.rfind("lineto(", 0) == 0 ? 1 : 0;
    static_cast<void>(graphresult());
    putpixel(0, 0, 1);
    const bool closed = graphresult() == grNoInitGraph;
    std::fprintf(stderr, "graphics %s, curve calls %d\n", closed ? "closed" : "open", curve_calls);
}

// Each child is a fresh run of this program that sets up its own graphics
// and windows: the chart library registers its exit hook once per process,
// so report_at_exit must be on the list before that first chart_init to
// run after the hook.
TEST(SmoothLineDeathTest, SplineWithoutMemoryExitsWithStatusOneThroughTheExitHooks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int successes = 0; successes < 3; ++successes) {
        SCOPED_TRACE(successes);
        EXPECT_EXIT(
            {
                std::atexit(report_at_exit);
                plotshow::testing::ChartSession session;
                select_example_window();
                plotshow::platform::trace_capture_begin();
                plotshow::chart::fail_allocation_after(successes);
                double samples[16];
                spline_fit(pixel_x, pixel_x, 4, samples);
            },
            ::testing::ExitedWithCode(1), "graphics closed, curve calls 0");
    }
    EXPECT_EXIT(
        {
            std::atexit(report_at_exit);
            plotshow::testing::ChartSession session;
            select_example_window();
            plotshow::platform::trace_capture_begin();
            plotshow::chart::fail_allocation_after(5);
            plot_smooth_line(months, sales, 4, 9);
        },
        ::testing::ExitedWithCode(1), "graphics closed, curve calls 0");
}

} // namespace
