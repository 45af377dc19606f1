// Every data plot and the spline step given a null array where its count
// says there are values: the call draws nothing and makes no graphics call
// at all, as a null text does. The same call with every array present
// draws, so an empty trace means the null array was noticed.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plot_support.h"

namespace {

using namespace plotshow::testing;

// The points have to fall inside the example window, because the complete calls are later required
// to change pixels as well as to leave a trace.
const double xs[] = {1, 2, 3};
const double ys[] = {2500, 5000, 7500};
const double* const stacks[] = {ys, ys, ys};
// The gap is in the middle on purpose. A plot that looked at each pointer only on reaching its bar
// would already have drawn the first bar, so an empty trace needs all the pointers checked before
// the first graphics call.
const double* const stacks_one_missing[] = {ys, nullptr, ys};
const BarStyle styles[] = {{9, 1, 1}, {10, 2, 1}, {11, 3, 1}};
// Serves as the number of points, of bars and of segments per bar, so every array above must keep
// exactly three entries.
constexpr std::uint16_t n = 3;

// A pie of three slices in the example window, with its slice table.
PieSpec three_slices(PieSlice* slices)
{
    PieSpec pie{};
    make_pie(2.5, 5000, 1, 0.2, &pie);
    // Count and table are set after make_pie, which resets them to 0 and null; set earlier, they
    // would be lost and both pie cases would draw nothing.
    pie.n_slices = n;
    pie.slices = slices;
    return pie;
}

// The two calls of a case differ in a single argument, the null one, so a different outcome can
// only come from that argument.
struct NullCase {
    const char* what;
    std::function<void()> with_null;
    std::function<void()> complete;
};

class NullArrays : public ExampleWindowTest {};

TEST_F(NullArrays, DrawNothingAndCallNothing)
{
    // Not const, since plot_pie writes label points back into these records. The null label of the
    // third slice is legal and only means no text, so it must not stop the complete call from
    // drawing.
    PieSlice slices[n] = {{1, 15, 1, 0, "a", 0, 0}, {2, 15, 1, 1, "b", 0, 0}, {3, 15, 1, 0, nullptr, 0, 0}};
    const NullCase cases[] = {
        {"plot_line xs", [] { plot_line(nullptr, ys, n, 14, 0xFFFF); }, [] { plot_line(xs, ys, n, 14, 0xFFFF); }},
        {"plot_line ys", [] { plot_line(xs, nullptr, n, 14, 0xFFFF); }, [] { plot_line(xs, ys, n, 14, 0xFFFF); }},
        {"plot_bars xs", [] { plot_bars(nullptr, ys, n, 0.25, 4, 1, 1); }, [] { plot_bars(xs, ys, n, 0.25, 4, 1, 1); }},
        {"plot_bars ys", [] { plot_bars(xs, nullptr, n, 0.25, 4, 1, 1); }, [] { plot_bars(xs, ys, n, 0.25, 4, 1, 1); }},
        {"plot_bars_3d xs", [] { plot_bars_3d(nullptr, ys, n, 0.25, 4, 1, 5, 1); },
         [] { plot_bars_3d(xs, ys, n, 0.25, 4, 1, 5, 1); }},
        {"plot_bars_3d ys", [] { plot_bars_3d(xs, nullptr, n, 0.25, 4, 1, 5, 1); },
         [] { plot_bars_3d(xs, ys, n, 0.25, 4, 1, 5, 1); }},
        {"plot_markers xs", [] { plot_markers(nullptr, ys, n, 14, 3); }, [] { plot_markers(xs, ys, n, 14, 3); }},
        {"plot_markers ys", [] { plot_markers(xs, nullptr, n, 14, 3); }, [] { plot_markers(xs, ys, n, 14, 3); }},
        {"plot_smooth_line xs", [] { plot_smooth_line(nullptr, ys, n, 14); }, [] { plot_smooth_line(xs, ys, n, 14); }},
        {"plot_smooth_line ys", [] { plot_smooth_line(xs, nullptr, n, 14); }, [] { plot_smooth_line(xs, ys, n, 14); }},
        {"plot_stacked_bars xs", [] { plot_stacked_bars(nullptr, stacks, n, n, 0.25, 5, styles); },
         [] { plot_stacked_bars(xs, stacks, n, n, 0.25, 5, styles); }},
        {"plot_stacked_bars segment table", [] { plot_stacked_bars(xs, nullptr, n, n, 0.25, 5, styles); },
         [] { plot_stacked_bars(xs, stacks, n, n, 0.25, 5, styles); }},
        {"plot_stacked_bars one bar's segments", [] { plot_stacked_bars(xs, stacks_one_missing, n, n, 0.25, 5, styles); },
         [] { plot_stacked_bars(xs, stacks, n, n, 0.25, 5, styles); }},
        {"plot_stacked_bars styles", [] { plot_stacked_bars(xs, stacks, n, n, 0.25, 5, nullptr); },
         [] { plot_stacked_bars(xs, stacks, n, n, 0.25, 5, styles); }},
        {"plot_stacked_hbars ys", [] { plot_stacked_hbars(nullptr, stacks, n, n, 0.25, 5, styles); },
         [] { plot_stacked_hbars(ys, stacks, n, n, 0.25, 5, styles); }},
        {"plot_stacked_hbars segment table", [] { plot_stacked_hbars(ys, nullptr, n, n, 0.25, 5, styles); },
         [] { plot_stacked_hbars(ys, stacks, n, n, 0.25, 5, styles); }},
        {"plot_stacked_hbars one bar's segments",
         [] { plot_stacked_hbars(ys, stacks_one_missing, n, n, 0.25, 5, styles); },
         [] { plot_stacked_hbars(ys, stacks, n, n, 0.25, 5, styles); }},
        {"plot_stacked_hbars styles", [] { plot_stacked_hbars(ys, stacks, n, n, 0.25, 5, nullptr); },
         [] { plot_stacked_hbars(ys, stacks, n, n, 0.25, 5, styles); }},
        {"plot_pie slices", [&] { plot_pie(three_slices(nullptr), ys); }, [&] { plot_pie(three_slices(slices), ys); }},
        {"plot_pie values", [&] { plot_pie(three_slices(slices), nullptr); },
         [&] { plot_pie(three_slices(slices), ys); }},
    };
    for (const NullCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Repainting for each case removes what the previous complete call drew; otherwise the
        // count after the null call would fall short of the full screen.
        fill_screen(5);
        EXPECT_EQ(trace_of(c.with_null), std::vector<std::string>{});
        // Counting pixels as well as trace lines also catches drawing that reaches the screen
        // without passing through the traced calls.
        EXPECT_EQ(count_pixels(5), static_cast<long>(screen_width()) * screen_height());
        EXPECT_NE(trace_of(c.complete), std::vector<std::string>{});
        EXPECT_LT(count_pixels(5), static_cast<long>(screen_width()) * screen_height());
    }
}

// The spline step writes no sample and reads nothing when any of its three
// arrays is null; with all three it fills all 4 * n samples.
TEST(NullArraysSpline, SplineFitLeavesTheSamplesAlone)
{
    const double values[] = {0, 10, 5, 20, 15};
    const double knots[] = {0, 1, 2, 3, 4};
    constexpr std::uint16_t count = 5;
    // Exactly representable as a double and far from the values 0 to 20, so plain equality tells
    // an untouched sample from a written one.
    constexpr double unset = -12345.0;
    struct Arrays {
        const char* what;
        const double* values;
        const double* knots;
        // A flag rather than a pointer, because the sample buffer is created afresh inside the
        // loop and does not exist yet when this table is built.
        bool samples;
    };
    const Arrays cases[] = {
        {"values", nullptr, knots, true},
        {"knots", values, nullptr, true},
        {"samples", values, knots, false},
    };
    for (const Arrays& c : cases) {
        SCOPED_TRACE(c.what);
        // Four samples per point, here 4 * 5 = 20.
        std::vector<double> samples(4 * count, unset);
        spline_fit(c.values, c.knots, count, c.samples ? samples.data() : nullptr);
        EXPECT_EQ(samples, std::vector<double>(4 * count, unset));
    }
    // The control: the same input with nothing missing must overwrite every marker, which shows
    // that the unchanged samples above were due to the null.
    std::vector<double> samples(4 * count, unset);
    spline_fit(values, knots, count, samples.data());
    for (const double s : samples)
        EXPECT_NE(s, unset);
}

} // namespace
