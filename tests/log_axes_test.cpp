// Base-10 log axes: the decades around the data, refusals of zero,
// negative and non-finite values, ticks at the decades and at 2 and 5
// where they fit, and labels at 2 and 5 only when every one stands clear.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "chart_session.h"
#include "log_axes.h"
#include "test_support.h"

using namespace plotshow::chart;
using plotshow::testing::ChartSession;
using plotshow::testing::Label;
using plotshow::testing::labels_of;
using plotshow::testing::TraceCapture;

namespace {

// Inside the unnamed namespace this name hides the C library's function nan; declared at global
// scope it could clash with it.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(LogExtent, WholeDecadesAroundTheData)
{
    struct Case {
        std::vector<double> values;
        double low;
        double high;
    };
    // The bounds are exponents, since the powers themselves can overflow: the largest double is
    // about 1.8e308, so its upper bound is 309. A lone 1000 sits exactly on a decade, where low
    // and high would both be 3, so high moves up to 4 and the range never has zero width. 999.9
    // has a logarithm just under 3 and must not round up into the next decade.
    const Case cases[] = {
        {{1, 1000}, 0, 3},        {{0.02, 150}, -2, 3}, {{5}, 0, 1},          {{1000}, 3, 4},
        {{1e-5, 0.001}, -5, -3},  {{999.9}, 2, 3},      {{1e300, 1e-300}, -300, 300},
        {{std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()}, -324, 309},
    };
    for (const Case& c : cases) {
        // Set afresh for each case, so that bounds left by the case before cannot pass for this
        // one's.
        double low = 0;
        double high = 0;
        ASSERT_EQ(log_extent(c.values, low, high), CHART_OK) << c.values[0];
        EXPECT_EQ(low, c.low) << c.values[0];
        EXPECT_EQ(high, c.high) << c.values[0];
    }
}

TEST(LogExtent, RefusesZeroNegativeAndNonFiniteValues)
{
    // One pair goes through all six refusals and is checked at the end, so a write by any of them
    // would show.
    double low = 7;
    double high = 7;
    EXPECT_EQ(log_extent(std::vector<double>{1, 0, 10}, low, high), CHART_NOT_POSITIVE);
    // Negative zero compares equal to zero, not below it, so a test for v < 0 alone would let it
    // through.
    EXPECT_EQ(log_extent(std::vector<double>{-0.0}, low, high), CHART_NOT_POSITIVE);
    EXPECT_EQ(log_extent(std::vector<double>{5, -3}, low, high), CHART_NOT_POSITIVE);
    // Every ordered comparison with NaN is false, so a check for v <= 0 does not catch it. The
    // good value in front shows that the later ones are looked at too.
    EXPECT_EQ(log_extent(std::vector<double>{5, nan}, low, high), CHART_NOT_FINITE);
    EXPECT_EQ(log_extent(std::vector<double>{inf}, low, high), CHART_NOT_FINITE);
    EXPECT_EQ(log_extent(std::vector<double>{}, low, high), CHART_NO_DATA);
    EXPECT_EQ(low, 7);
    EXPECT_EQ(high, 7);
}

// Where the decade labels cannot all stand apart, labelled decades are
// 2, 5, 10 ... decades apart, and the range widens to whole such steps.
TEST(LogPlan, DecadeStepsGrowUntilTheLabelsFit)
{
    const auto eight_tall = [](double, double) { return 8; };
    AxisPlan plan{};
    ASSERT_EQ(plan_log_axis(0, 3, y_spacing(180), LabelMeasure(eight_tall), plan), CHART_OK);
    EXPECT_EQ(plan.step, 1.0);
    EXPECT_EQ(plan.ticks, 4);
    // A step of 50 would put thirteen labels only 15 rows apart.
    ASSERT_EQ(plan_log_axis(-300, 300, y_spacing(180), LabelMeasure(eight_tall), plan), CHART_OK);
    EXPECT_EQ(plan.step, 100.0) << "seven labels 30 rows apart";
    EXPECT_EQ(plan.low, -300.0);
    EXPECT_EQ(plan.high, 300.0);
    // Seven decades in 100 rows get about 14 rows each, too few here. A step of 2 needs even ends,
    // so -3 to 4 widens to -4 to 4: four gaps of 25 rows.
    ASSERT_EQ(plan_log_axis(-3, 4, y_spacing(100), LabelMeasure(eight_tall), plan), CHART_OK);
    EXPECT_EQ(plan.step, 2.0);
    EXPECT_EQ(plan.low, -4.0);
    EXPECT_EQ(plan.high, 4.0);
    EXPECT_EQ(plan_log_axis(0, 3, y_spacing(1), LabelMeasure(eight_tall), plan), CHART_NO_ROOM);
    EXPECT_EQ(plan_log_axis(300, 309, y_spacing(180), LabelMeasure(eight_tall), plan), CHART_OUT_OF_RANGE)
        << "10^309 is not a double";
    // A range of zero decades is refused as well, though there are rows enough.
    EXPECT_EQ(plan_log_axis(2, 2, y_spacing(180), LabelMeasure(eight_tall), plan), CHART_NO_ROOM);
    const auto too_tall = [](double, double) { return 500; };
    EXPECT_EQ(plan_log_axis(0, 3, y_spacing(180), LabelMeasure(too_tall), plan), CHART_NO_ROOM);
    EXPECT_FALSE(minor_ticks_fit(180, 3, 2.0)) << "no minor ticks between labelled decades two apart";
    // 60 rows a decade: the closest marks, 1 to 2 and 5 to 10, are 0.301 of a decade or about 18
    // rows apart.
    EXPECT_TRUE(minor_ticks_fit(180, 3, 1.0));
    EXPECT_FALSE(minor_ticks_fit(180, 60, 1.0)) << "3 rows a decade leave no room for 2 and 5";
}

// ---- On a window ----------------------------------------------------------

// The rows of the tick marks (the lineto ends) of a y axis.
std::vector<int> tick_rows(const std::vector<std::string>& lines)
{
    std::vector<int> rows;
    for (const std::string& line : lines) {
        int x = 0;
        int y = 0;
        // Both numbers must be read for the line to count, so other drawing calls are skipped.
        // Order and duplicates are kept, which lets callers compare whole sequences.
        if (std::sscanf(line.c_str(), "lineto(%d,%d)", &x, &y) == 2)
            rows.push_back(y);
    }
    return rows;
}

class LogWindow : public ::testing::Test {
protected:
    // The body runs after the members are built, so session already exists when the window is
    // selected.
    LogWindow() { select_window(6); } // plot area 60, 20 to 311, 199: 180 rows
    ChartSession session;
};

TEST_F(LogWindow, ThreeDecadesGetTicksAndLabelsAtTwoAndFive)
{
    const double sales[] = {3, 40, 800};
    ASSERT_EQ(auto_log_y_axis(sales, 3), CHART_OK);
    TraceCapture capture;
    draw_log_y_axis();
    std::vector<int> expected;
    // World y is the exponent, so 20 lies at 1 + log10(2). The last decade gives only its own
    // mark, as 2000 and 5000 lie past the end: 3 * 3 + 1 = 10 rows, from the bottom up.
    for (int decade = 0; decade <= 3; ++decade)
        for (const double m : {1.0, 2.0, 5.0})
            if (decade < 3 || m == 1.0)
                expected.push_back(world_to_screen_y(decade + std::log10(m)));
    EXPECT_EQ(tick_rows(capture.take()), expected);
    // The expected rows come from world_to_screen_y itself, so fixed rows for both ends catch a
    // wrong mapping that would shift both sides alike.
    EXPECT_EQ(expected.front(), 200);
    EXPECT_EQ(expected.back(), 20);
    label_log_y_axis();
    std::vector<std::string> texts;
    for (const Label& l : labels_of(capture.take()))
        texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}));
    double logs[3];
    ASSERT_EQ(log10_values(sales, 3, logs), CHART_OK);
    // A tolerance of 0 asks for exactly the double that std::log10 gives.
    EXPECT_NEAR(logs[2], std::log10(800.0), 0);
}

// Five decades in 180 rows: 36 rows a decade leave room for the ticks at
// 2 and 5 (10 rows apart) but not for their labels, so only decades are
// labelled; decimals below 1 come from each value. Nine decades would
// not leave 25 rows a decade, and are labelled two by two.
TEST_F(LogWindow, CrowdedDecadesKeepMinorTicksButLabelOnlyDecades)
{
    const double values[] = {0.02, 500};
    ASSERT_EQ(auto_log_y_axis(values, 2), CHART_OK);
    TraceCapture capture;
    draw_log_y_axis();
    EXPECT_EQ(tick_rows(capture.take()).size(), 6u + 2u * 5u);
    label_log_y_axis();
    std::vector<std::string> texts;
    for (const Label& l : labels_of(capture.take()))
        texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0.01", "0.1", "1", "10", "100", "1000"}));
    // The exponents run from -3 to 6, 20 rows a decade. Steps of two widen that to -4 to 6, with
    // 36 rows between labels.
    const double wide[] = {0.002, 5e5};
    ASSERT_EQ(auto_log_y_axis(wide, 2), CHART_OK);
    draw_log_y_axis();
    // The count is 6 only because take gives the lines since the last take, without the 16 ticks
    // drawn before.
    EXPECT_EQ(tick_rows(capture.take()).size(), 6u) << "decades -4 to 6 by two, no minor ticks";
    label_log_y_axis();
    texts.clear();
    for (const Label& l : labels_of(capture.take()))
        texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0.0001", "0.01", "1", "100", "10000", "1000000"}));
}

// On the x axis the labels' widths decide: SI letters keep them narrow.
TEST_F(LogWindow, XAxisLabelsInTheWindowsFormatNeverMeet)
{
    ValueFormat si = {};
    si.decimals = -1;
    si.si_suffix = 1;
    set_x_label_format(&si);
    const double values[] = {1, 2e6};
    ASSERT_EQ(auto_log_x_axis(values, 2), CHART_OK);
    TraceCapture capture;
    label_log_x_axis();
    const std::vector<Label> labels = labels_of(capture.take());
    // Stops here if there are too few labels: front() on an empty vector is undefined, and the
    // loop below would compare nothing.
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(labels.front().text, "1");
    EXPECT_EQ(labels.front().x, 60);
    // textwidth measures in the current text style, so this has to come before the loop. Labels
    // are taken as centred on x: widths of 6 and 18 need centres more than 12 apart.
    settextstyle(2, HORIZ_DIR, 3);
    for (std::size_t i = 1; i < labels.size(); ++i)
        EXPECT_LT(labels[i - 1].x + (textwidth(labels[i - 1].text.c_str()) + textwidth(labels[i].text.c_str())) / 2,
                  labels[i].x)
            << labels[i - 1].text << " meets " << labels[i].text;
}

TEST_F(LogWindow, RefusalsLeaveTheWindowAndTheOutputAlone)
{
    // Known ranges to compare with afterwards: a refused call that had changed either axis would
    // move the points checked at 10000 and 5.
    set_axis_ranges(0, 10000, 5, 0);
    const double with_zero[] = {10, 0};
    const double negative[] = {-1};
    const double with_nan[] = {nan};
    EXPECT_EQ(auto_log_y_axis(with_zero, 2), CHART_NOT_POSITIVE);
    EXPECT_EQ(auto_log_x_axis(negative, 1), CHART_NOT_POSITIVE);
    EXPECT_EQ(auto_log_x_axis(with_nan, 1), CHART_NOT_FINITE);
    EXPECT_EQ(auto_log_x_axis(nullptr, 1), CHART_NO_DATA);
    EXPECT_EQ(world_to_screen_y(10000), 20);
    EXPECT_EQ(world_to_screen_x(5), 312);
    double out[2] = {123, 456};
    // The good value comes first on purpose: converting while checking would have put log10(10) =
    // 1 in out[0] before the zero was met.
    EXPECT_EQ(log10_values(with_zero, 2, out), CHART_NOT_POSITIVE);
    EXPECT_EQ(out[0], 123) << "nothing written before the refusal is known";
    EXPECT_EQ(log10_values(with_nan, 1, out), CHART_NOT_FINITE);
    EXPECT_EQ(log10_values(with_zero, 0, out), CHART_NO_DATA);
    // A count of 1 covers only the 10, so the refusal here comes from the null output and not from
    // the zero.
    EXPECT_EQ(log10_values(with_zero, 1, nullptr), CHART_NO_DATA);
}

} // namespace
