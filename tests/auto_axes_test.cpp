// Automatic linear axes over a table of data ranges, each plan checked
// against the rules rather than against remembered numbers: the step is
// 1, 2 or 5 times a power of ten, the range covers the data in whole
// steps and no more, zero is inside for bars, the tick walk reaches every
// tick, ticks stand a useful distance apart and no two labels meet. Then
// the same on a real window, measured with the label font, and refusals.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "auto_axes.h"
#include "chart_session.h"
#include "test_support.h"
#include "tick_walk.h"
#include "value_formats.h"

using namespace plotshow::chart;
using plotshow::testing::ChartSession;
using plotshow::testing::Label;
using plotshow::testing::labels_of;
using plotshow::testing::TraceCapture;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A stand-in for a font: 6 pixels a character of the label as formatted.
int fixed_width_label(double value, double step)
{
    char text[value_text_capacity];
    std::size_t length = 0;
    if (format_value_text(value, default_format(), step, text, length) != CHART_OK)
        return -1;
    return static_cast<int>(length) * 6;
}

const auto fixed_width = [](double value, double step) { return fixed_width_label(value, step); };
// And 8 pixels tall, whatever the label.
const auto fixed_height = [](double, double) { return 8; };

// Every rule an automatic axis promises, for data smallest to largest.
void expect_rules_hold(const AxisPlan& plan, double smallest, double largest, ChartRangeMode mode,
                       const AxisSpacing& spacing, const LabelMeasure& measure)
{
    // 1, 2 or 5 times a power of ten.
    ASSERT_TRUE(plan.step > 0.0 && std::isfinite(plan.step));
    const double mantissa = plan.step / std::pow(10.0, std::floor(std::log10(plan.step) + 1e-9));
    EXPECT_TRUE(std::fabs(mantissa - 1.0) < 1e-9 || std::fabs(mantissa - 2.0) < 1e-9 || std::fabs(mantissa - 5.0) < 1e-9)
        << "step " << plan.step;
    // Covers the data, zero for bars, by whole steps, and not a step more.
    EXPECT_LE(plan.low, smallest);
    EXPECT_GE(plan.high, largest);
    if (mode == CHART_RANGE_WITH_ZERO) {
        EXPECT_LE(plan.low, 0.0);
        EXPECT_GE(plan.high, 0.0);
    }
    for (const double end : {plan.low, plan.high}) {
        const double steps = end / plan.step;
        EXPECT_NEAR(steps, std::nearbyint(steps), 1e-6 * std::max(1.0, std::fabs(steps))) << "end " << end;
    }
    if (smallest < largest && mode == CHART_RANGE_FIT) {
        EXPECT_GT(plan.low, smallest - plan.step);
        EXPECT_LT(plan.high, largest + plan.step);
    }
    // The walk the axis functions take reaches every tick, the high end
    // included.
    const TickWalk walk(plan.low, plan.high, plan.step);
    EXPECT_EQ(walk.size(), plan.ticks);
    EXPECT_GE(plan.ticks, 2);
    EXPECT_EQ(static_cast<double>(plan.ticks), std::nearbyint((plan.high - plan.low) / plan.step) + 1.0);
    // Ticks a useful distance apart, and no two labels meeting.
    const double distance = spacing.pixels * plan.step / (plan.high - plan.low);
    EXPECT_GE(distance, spacing.min_spacing);
    int previous = -1;
    walk.for_each([&](double value) {
        const int extent = measure(value, plan.step);
        if (previous >= 0) {
            EXPECT_LE((previous + extent) / 2.0 + spacing.label_gap, distance) << "labels meet at " << value;
        }
        previous = extent;
    });
}

struct RangeCase {
    const char* name;
    std::vector<double> values;
    ChartRangeMode mode;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class AutomaticRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AutomaticRanges, FollowTheRulesOnWideTallAndSmallAxes)
{
    const RangeCase& c = GetParam();
    double smallest = 0;
    double largest = 0;
    ASSERT_EQ(data_extent(c.values, smallest, largest), CHART_OK);
    const LabelMeasure widths(fixed_width);
    const LabelMeasure heights(fixed_height);
    for (const AxisSpacing spacing : {x_spacing(600), x_spacing(252), y_spacing(180), y_spacing(60)}) {
        SCOPED_TRACE("pixels " + std::to_string(spacing.pixels) + ", spacing " + std::to_string(spacing.min_spacing));
        const LabelMeasure& measure = spacing.label_gap == x_spacing(1).label_gap ? widths : heights;
        AxisPlan plan{};
        ASSERT_EQ(plan_linear_axis(smallest, largest, c.mode, spacing, measure, plan), CHART_OK);
        expect_rules_hold(plan, smallest, largest, c.mode, spacing, measure);
    }
}

const RangeCase range_cases[] = {
    {"sales", {3200, 4100, 8800, 2500}, CHART_RANGE_FIT},
    {"sales_as_bars", {3200, 4100, 8800, 2500}, CHART_RANGE_WITH_ZERO},
    {"tiny", {1.2e-9, 3.7e-9, 2.0e-9}, CHART_RANGE_FIT},
    {"huge", {1.1e12, 7.3e12}, CHART_RANGE_FIT},
    {"negative", {-57.0, -3.5, -20.0}, CHART_RANGE_FIT},
    {"negative_bars_reach_zero", {-57.0, -3.5}, CHART_RANGE_WITH_ZERO},
    {"spanning_zero", {-3.2, 8.9, 0.4}, CHART_RANGE_FIT},
    {"one_value", {42.0}, CHART_RANGE_FIT},
    {"one_negative_value", {-0.07}, CHART_RANGE_FIT},
    {"one_value_as_bar", {42.0}, CHART_RANGE_WITH_ZERO},
    {"all_equal", {5.0, 5.0, 5.0}, CHART_RANGE_FIT},
    {"all_zero", {0.0, 0.0}, CHART_RANGE_FIT},
    {"all_zero_as_bars", {0.0, 0.0}, CHART_RANGE_WITH_ZERO},
    {"tenths_that_accumulate", {0.3, 0.7}, CHART_RANGE_FIT},
    {"far_from_zero", {1e15, 1e15 + 10.0}, CHART_RANGE_FIT},
    {"doubles_two_apart", {1e16, 1e16 + 4.0}, CHART_RANGE_FIT},
    {"subnormal_single_value", {5e-324}, CHART_RANGE_FIT},
    {"exact_steps", {0.0, 100.0}, CHART_RANGE_FIT},
};

INSTANTIATE_TEST_SUITE_P(Table, AutomaticRanges, ::testing::ValuesIn(range_cases),
                         [](const ::testing::TestParamInfo<RangeCase>& case_info) { return std::string(case_info.param.name); });

// The step grows with the labels and shrinks with the room: a wider plot
// area never gets fewer ticks, and a data range exactly on whole steps
// keeps its own ends.
TEST(AutomaticRangeChoices, MoreRoomMoreTicksAndExactEndsKept)
{
    const LabelMeasure measure(fixed_width);
    AxisPlan narrow{};
    AxisPlan wide{};
    ASSERT_EQ(plan_linear_axis(0, 10000, CHART_RANGE_FIT, x_spacing(200), measure, narrow), CHART_OK);
    ASSERT_EQ(plan_linear_axis(0, 10000, CHART_RANGE_FIT, x_spacing(1000), measure, wide), CHART_OK);
    EXPECT_GT(wide.ticks, narrow.ticks);
    EXPECT_EQ(wide.low, 0.0);
    EXPECT_EQ(wide.high, 10000.0);
    // Labels 13 characters long (78 pixels) cannot stand 50 pixels apart.
    AxisPlan long_labels{};
    ASSERT_EQ(plan_linear_axis(1e12, 2e12, CHART_RANGE_FIT, x_spacing(600), measure, long_labels), CHART_OK);
    EXPECT_GE(600.0 * long_labels.step / (long_labels.high - long_labels.low), 78.0 + 8.0);
}

// Walked by repeated addition from 0.8, the sixth tick of a 0.1 step
// comes out a hair above 1.3: the high end moves to it, so the step stays
// 0.1 and the walk keeps its last tick.
TEST(AutomaticRangeChoices, HighEndFollowsTheWalkPastRounding)
{
    const LabelMeasure measure(fixed_width);
    AxisPlan plan{};
    ASSERT_EQ(plan_linear_axis(0.8, 1.3, CHART_RANGE_FIT, x_spacing(300), measure, plan), CHART_OK);
    EXPECT_EQ(plan.step, 0.1);
    EXPECT_EQ(plan.ticks, 6);
    EXPECT_EQ(plan.low, 0.8);
    EXPECT_GT(plan.high, 1.3);
    EXPECT_LT(plan.high, 1.3 + 1e-15);
}

TEST(AutomaticRangeRefusals, NoRoomAndBeyondTheLargestDouble)
{
    const LabelMeasure measure(fixed_width);
    AxisPlan plan{};
    plan.step = -1.0;
    // "0.000000001" is 66 pixels wide: two of them need more than 40.
    EXPECT_EQ(plan_linear_axis(1.2e-9, 3.7e-9, CHART_RANGE_FIT, x_spacing(40), measure, plan), CHART_NO_ROOM);
    EXPECT_EQ(plan_linear_axis(0, 1, CHART_RANGE_FIT, x_spacing(1), measure, plan), CHART_NO_ROOM);
    // Hundreds of decimals fit no plot area.
    EXPECT_EQ(plan_linear_axis(1e-300, 3e-300, CHART_RANGE_FIT, x_spacing(600), measure, plan), CHART_NO_ROOM);
    const double top = std::numeric_limits<double>::max();
    EXPECT_EQ(plan_linear_axis(top / 2, top, CHART_RANGE_FIT, x_spacing(600), measure, plan), CHART_OUT_OF_RANGE);
    EXPECT_EQ(plan_linear_axis(top, top, CHART_RANGE_FIT, x_spacing(600), measure, plan), CHART_OUT_OF_RANGE);
    EXPECT_EQ(plan.step, -1.0) << "a refused plan is left as it was";
    EXPECT_EQ(plan_linear_axis(nan, 1, CHART_RANGE_FIT, x_spacing(600), measure, plan), CHART_NOT_FINITE);
    double smallest = 0;
    double largest = 0;
    for (const std::vector<double>& values :
         {std::vector<double>{1, nan, 2}, std::vector<double>{inf}, std::vector<double>{-inf, 0}})
        EXPECT_EQ(data_extent(values, smallest, largest), CHART_NOT_FINITE);
    EXPECT_EQ(data_extent({}, smallest, largest), CHART_NO_DATA);
}

// ---- On a window, measured with its label font ----------------------------

class WindowAxes : public ::testing::Test {
protected:
    WindowAxes() { select_window(6); } // plot area 60, 20 to 311, 199
    ChartSession session;
};

// Every label drawn by the formatted label functions stands clear of the
// next, measured with textwidth and textheight in the label style.
TEST_F(WindowAxes, DrawnLabelsNeverMeetInEitherFormat)
{
    ValueFormat money{};
    money.decimals = -1;
    money.thousands = 1;
    std::strcpy(money.prefix, "$");
    ValueFormat si = money;
    si.si_suffix = 1;
    const std::vector<std::vector<double>> data{{0, 1234567}, {-3.2, 8.9}, {0.3, 0.7}, {1.1e12, 7.3e12}, {42}};
    for (const ValueFormat& format : {money, si}) {
        for (const std::vector<double>& values : data) {
            set_x_label_format(&format);
            set_y_label_format(&format);
            ASSERT_EQ(auto_x_axis(values.data(), static_cast<std::uint16_t>(values.size()), CHART_RANGE_FIT), CHART_OK);
            ASSERT_EQ(auto_y_axis(values.data(), static_cast<std::uint16_t>(values.size()), CHART_RANGE_WITH_ZERO), CHART_OK);
            TraceCapture capture;
            label_x_axis_formatted(1);
            const std::vector<Label> xs = labels_of(capture.take());
            label_y_axis_formatted(1);
            const std::vector<Label> ys = labels_of(capture.take());
            ASSERT_GE(xs.size(), 2u);
            ASSERT_GE(ys.size(), 2u);
            settextstyle(2, HORIZ_DIR, 3);
            for (std::size_t i = 1; i < xs.size(); ++i) {
                const int half_widths = (textwidth(xs[i - 1].text.c_str()) + textwidth(xs[i].text.c_str())) / 2;
                EXPECT_LT(xs[i - 1].x + half_widths, xs[i].x) << xs[i - 1].text << " meets " << xs[i].text;
            }
            for (std::size_t i = 1; i < ys.size(); ++i) {
                const int half_heights = (textheight(ys[i - 1].text.c_str()) + textheight(ys[i].text.c_str())) / 2;
                EXPECT_GT(ys[i - 1].y - half_heights, ys[i].y) << ys[i - 1].text << " meets " << ys[i].text;
            }
            EXPECT_EQ(xs.front().x, 60) << "the first label on the plot area's left edge";
            EXPECT_EQ(ys.front().y, 200) << "the lowest label on the row under the plot area";
        }
    }
}

// The wrapper sets the ranges, steps and crossings through the ordinary
// setters, so the ordinary axis functions draw its ticks.
TEST_F(WindowAxes, SetsRangesStepsAndCrossingsTheAxesDraw)
{
    const double months[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const double sales[] = {3200, 4100, 8800, 2500};
    ASSERT_EQ(auto_x_axis(months, 12, CHART_RANGE_FIT), CHART_OK);
    ASSERT_EQ(auto_y_axis(sales, 4, CHART_RANGE_WITH_ZERO), CHART_OK);
    AxisPlan x{};
    AxisPlan y{};
    ASSERT_EQ(plan_x_axis(months, 12, CHART_RANGE_FIT, &x), CHART_OK);
    ASSERT_EQ(plan_y_axis(sales, 4, CHART_RANGE_WITH_ZERO, &y), CHART_OK);
    EXPECT_EQ(x.low, 0.0);
    EXPECT_EQ(x.high, 12.0);
    EXPECT_EQ(x.step, 2.0) << "six intervals of 42 pixels";
    EXPECT_EQ(y.low, 0.0);
    EXPECT_EQ(y.high, 10000.0);
    EXPECT_EQ(y.step, 2000.0) << "five intervals of 36 pixels";
    const double one_value[] = {42};
    AxisPlan single{};
    ASSERT_EQ(plan_x_axis(one_value, 1, CHART_RANGE_FIT, &single), CHART_OK);
    EXPECT_EQ(single.low, 36.0) << "42 less a tenth, down to a whole step";
    EXPECT_EQ(single.high, 48.0);
    EXPECT_EQ(single.step, 2.0);
    EXPECT_EQ(get_plot_left(), world_to_screen_x(0));
    EXPECT_EQ(get_plot_bottom() + 1, world_to_screen_y(0));
    EXPECT_EQ(get_plot_top(), world_to_screen_y(10000));
    TraceCapture capture;
    draw_y_axis();
    int ticks = 0;
    for (const std::string& line : capture.take())
        ticks += line.rfind("lineto(", 0) == 0 ? 1 : 0;
    EXPECT_EQ(ticks, 6);
}

TEST_F(WindowAxes, RefusalsLeaveTheWindowAsItWas)
{
    select_window(6);
    set_axis_ranges(0, 10000, 5, 0);
    set_x_ticks(1, 2);
    const double with_nan[] = {1, nan};
    const double with_inf[] = {inf, 1};
    EXPECT_EQ(auto_x_axis(with_nan, 2, CHART_RANGE_FIT), CHART_NOT_FINITE);
    EXPECT_EQ(auto_y_axis(with_inf, 2, CHART_RANGE_FIT), CHART_NOT_FINITE);
    EXPECT_EQ(auto_x_axis(nullptr, 3, CHART_RANGE_FIT), CHART_NO_DATA);
    EXPECT_EQ(auto_x_axis(with_nan, 0, CHART_RANGE_FIT), CHART_NO_DATA);
    ValueFormat bad = default_format();
    bad.decimals = 99;
    set_x_label_format(&bad);
    const double fine[] = {1, 2};
    EXPECT_EQ(auto_x_axis(fine, 2, CHART_RANGE_FIT), CHART_BAD_FORMAT);
    AxisPlan plan{};
    EXPECT_EQ(plan_x_axis(with_nan, 2, CHART_RANGE_FIT, &plan), CHART_NOT_FINITE);
    EXPECT_EQ(world_to_screen_x(5), 312);
    EXPECT_EQ(world_to_screen_y(10000), 20);
    TraceCapture capture;
    draw_x_axis();
    EXPECT_EQ(capture.take().size(), 3u + 2u * 6u) << "six ticks of step 1 still";
}

// The formatted labels stand where the fixed-format ones do, with the same
// style calls; only their texts differ.
TEST_F(WindowAxes, FormattedLabelsStandWhereTheFixedOnesDo)
{
    set_axis_ranges(-2.5, 10000, 5, -3000);
    set_x_ticks(0.5, 2);
    set_y_ticks(1000, 1);
    for (const int stride : {1, 3}) {
        const auto every = static_cast<std::uint16_t>(stride);
        TraceCapture capture;
        label_x_axis(0, every, nullptr);
        label_y_axis(0, every, nullptr);
        const std::vector<std::string> fixed = capture.take();
        label_x_axis_formatted(every);
        label_y_axis_formatted(every);
        const std::vector<std::string> formatted = capture.take();
        ASSERT_EQ(formatted.size(), fixed.size());
        const std::vector<Label> fixed_labels = labels_of(fixed);
        const std::vector<Label> formatted_labels = labels_of(formatted);
        ASSERT_EQ(formatted_labels.size(), fixed_labels.size());
        for (std::size_t i = 0; i < fixed.size(); ++i) {
            if (fixed[i].rfind("outtextxy(", 0) != 0) {
                EXPECT_EQ(formatted[i], fixed[i]);
            }
        }
        for (std::size_t i = 0; i < fixed_labels.size(); ++i) {
            EXPECT_EQ(formatted_labels[i].x, fixed_labels[i].x);
            EXPECT_EQ(formatted_labels[i].y, fixed_labels[i].y);
        }
        // A stride of 0.5 or 1.5 from -2.5: one decimal either way.
        std::vector<std::string> x_texts;
        for (std::size_t i = 0; i < 5; ++i)
            x_texts.push_back(formatted_labels[i].text);
        EXPECT_EQ(x_texts, every == 1 ? (std::vector<std::string>{"-2.5", "-2.0", "-1.5", "-1.0", "-0.5"})
                                      : (std::vector<std::string>{"-2.5", "-1.0", "0.5", "2.0", "3.5"}));
    }
}

// chart_init gives every window the default formats back.
TEST_F(WindowAxes, InitResetsTheFormats)
{
    ValueFormat percent = default_format();
    std::strcpy(percent.suffix, "%");
    set_axis_ranges(0, 10, 100, 0);
    set_x_ticks(50, 2);
    set_x_label_format(&percent);
    chart_init();
    select_window(6);
    set_axis_ranges(0, 10, 100, 0);
    set_x_ticks(50, 2);
    TraceCapture capture;
    label_x_axis_formatted(1);
    const std::vector<Label> labels = labels_of(capture.take());
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1].text, "50");
}

} // namespace
