// Every data plot fed values that are not numbers, infinite, huge or far
// outside the ranges: nothing is written outside the plot area, and under
// the sanitizers nothing is undefined.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "plot_support.h"

namespace {

using namespace plotshow::testing;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double huge = std::numeric_limits<double>::max();

// Seven points mixing ordinary values with the troublesome ones.
const double xs[] = {1, nan, inf, -huge, 3, 4.0e9, -7};
const double ys[] = {2500, 5000, -inf, huge, nan, -2.0e12, 1e-300};
constexpr std::uint16_t n = 7;

class ExtremeValues : public ExampleWindowTest {
protected:

    // Draws with the screen filled by colour 5; nothing may change outside
    // the plot area (60, 20 to 311, 199).
    template <typename Plot>
    void expect_inside_plot_area(Plot plot)
    {
        fill_screen(5);
        plot();
        EXPECT_EQ(pixels_outside_not(60, 20, 311, 199, 5), 0);
    }
};

TEST_F(ExtremeValues, LinesMarkersAndCurvesStayInThePlotArea)
{
    expect_inside_plot_area([] { plot_line(xs, ys, n, 14, 0xFFFF); });
    for (std::uint16_t kind = 0; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        expect_inside_plot_area([=] { plot_markers(xs, ys, n, 14, kind); });
    }
    expect_inside_plot_area([] { plot_smooth_line(xs, ys, n, 14); });
}

TEST_F(ExtremeValues, BarsAndStacksStayInThePlotArea)
{
    const BarStyle styles[] = {{9, 1, 4}, {10, 2, 1}, {11, 3, 4}, {12, 4, 4}, {13, 5, 1}, {14, 6, 4}, {15, 7, 4}};
    const double* const stacks[] = {ys, xs, ys, xs, ys, xs, ys};
    for (const double half : {0.25, nan, inf, 1e300}) {
        SCOPED_TRACE(half);
        expect_inside_plot_area([=] { plot_bars(xs, ys, n, half, 4, 1, 1); });
        expect_inside_plot_area([=] { plot_bars_3d(xs, ys, n, half, 4, 1, 32767, 1); });
        expect_inside_plot_area([&] { plot_stacked_bars(xs, stacks, n, n, half, -32768, styles); });
        expect_inside_plot_area([&] { plot_stacked_hbars(ys, stacks, n, n, half, 15, styles); });
    }
}

TEST_F(ExtremeValues, PiesStayInThePlotArea)
{
    std::vector<PieSlice> slices(n, PieSlice{3, 15, 1, 1, "x", 0, 0});
    const double values[] = {1, 2, nan, inf, -4, huge / 8, 5};
    for (const double radius : {3.0, nan, inf, -huge, 1e9}) {
        SCOPED_TRACE(radius);
        PieSpec pie_spec{};
        make_pie(5, 5, radius, radius, &pie_spec);
        pie_spec.n_slices = n;
        pie_spec.slices = slices.data();
        expect_inside_plot_area([&] { plot_pie(pie_spec, values); });
    }
}

} // namespace
