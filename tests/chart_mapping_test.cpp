// World-to-screen mapping on window 6 of a 640 x 480 screen (plot area 60,
// 20 to 311, 199; 252 x 180 pixels): truncation, the mirror on the near
// side, the far side, reversed ranges, 16-bit wrap-around and the inputs
// that have no pixel.
#include <chart.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "chart_session.h"
#include "window.h"

using plotshow::chart::map_x;
using plotshow::chart::map_y;
using plotshow::testing::ChartSession;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Ranges {
    double x_left, y_top, x_right, y_bottom;
};

enum class Axis { x, y };

struct MapCase {
    const char* what;
    Ranges ranges;
    Axis axis;
    double value;
    int expected;
};

constexpr Ranges fresh{0, 1, 1, 0};
constexpr Ranges example{0, 10000, 5, 0};
constexpr Ranges reversed{5, 0, 0, 10000};

class Mapping : public ::testing::TestWithParam<MapCase> {
protected:
    ChartSession session;
};

TEST_P(Mapping, MapsToThePixel)
{
    const MapCase& c = GetParam();
    select_window(6);
    set_axis_ranges(c.ranges.x_left, c.ranges.y_top, c.ranges.x_right, c.ranges.y_bottom);
    const int internal = c.axis == Axis::x ? map_x(c.value) : map_y(c.value);
    const int published = c.axis == Axis::x ? world_to_screen_x(c.value) : world_to_screen_y(c.value);
    EXPECT_EQ(internal, c.expected);
    EXPECT_EQ(published, internal);
}

// 2^63 / 252 is about 3.66e16: this x makes the offset exceed what a 64-bit
// integer holds, yet its low 16 bits are still exact.
constexpr double beyond_int64 = 45000000000000123.0;

// The case's own name, for the test listing and failure messages, in
// place of a byte dump of the record.
void PrintTo(const MapCase& c, std::ostream* out) { *out << c.what; }

INSTANTIATE_TEST_SUITE_P(
    Examples, Mapping,
    ::testing::Values(
        MapCase{"fresh_x_0", fresh, Axis::x, 0, 60}, MapCase{"fresh_x_half", fresh, Axis::x, 0.5, 186},
        MapCase{"fresh_x_1_one_past_the_plot_area", fresh, Axis::x, 1, 312},
        MapCase{"fresh_y_1", fresh, Axis::y, 1, 20}, MapCase{"fresh_y_0", fresh, Axis::y, 0, 200},
        MapCase{"x_0", example, Axis::x, 0, 60}, MapCase{"x_1", example, Axis::x, 1, 110},
        MapCase{"x_2", example, Axis::x, 2, 160}, MapCase{"x_4", example, Axis::x, 4, 261},
        MapCase{"x_5", example, Axis::x, 5, 312}, MapCase{"y_10000", example, Axis::y, 10000, 20},
        MapCase{"y_9000", example, Axis::y, 9000, 38}, MapCase{"y_5000", example, Axis::y, 5000, 110},
        MapCase{"y_1000", example, Axis::y, 1000, 182}, MapCase{"y_0", example, Axis::y, 0, 200},
        // 0.7 * 180 is just below 126 in doubles: truncated, not rounded.
        MapCase{"y_3000_truncates", example, Axis::y, 3000, 145},
        MapCase{"x_minus_1_mirrors_x_1", example, Axis::x, -1, 110},
        MapCase{"y_11000_mirrors_y_9000", example, Axis::y, 11000, 38},
        MapCase{"x_6_far_side", example, Axis::x, 6, 362}, MapCase{"y_minus_1000_far_side", example, Axis::y, -1000, 218},
        MapCase{"reversed_x_5", reversed, Axis::x, 5, 60}, MapCase{"reversed_x_4", reversed, Axis::x, 4, 110},
        MapCase{"reversed_x_0", reversed, Axis::x, 0, 312}, MapCase{"reversed_y_0", reversed, Axis::y, 0, 20},
        MapCase{"reversed_y_10000", reversed, Axis::y, 10000, 200},
        // 252 * 300 = 75600; its low 16 bits are 10064.
        MapCase{"wrap_x_300", fresh, Axis::x, 300, 10124}, MapCase{"wrap_x_minus_300", fresh, Axis::x, -300, 10124},
        // 60 + 252 * 130 = 32820, read as signed 16 bits.
        MapCase{"wrap_to_negative", fresh, Axis::x, 130, 32820 - 65536},
        // Offsets either side of 2^31: 252 * 8521760 = 2^31 - 128, 252 * 8521761 = 2^31 + 124.
        MapCase{"wrap_just_below_2_31", fresh, Axis::x, 8521760, 60 + 65408 - 65536},
        MapCase{"wrap_just_above_2_31", fresh, Axis::x, 8521761, 60 + 124},
        MapCase{"wrap_huge_finite", fresh, Axis::x, 123456789012.345, 44098 - 65536},
        MapCase{"wrap_beyond_int64", fresh, Axis::x, beyond_int64, 30780},
        // 252 * 1e30 is a multiple of 65536: the low bits are all zero.
        MapCase{"wrap_multiple_of_65536", fresh, Axis::x, 1e30, 60},
        // Inputs without a pixel land on the plot area's first edge.
        MapCase{"zero_span_x", Ranges{3, 3, 3, 3}, Axis::x, 7, 60},
        MapCase{"zero_span_x_at_the_end", Ranges{3, 3, 3, 3}, Axis::x, 3, 60},
        MapCase{"zero_span_y", Ranges{3, 3, 3, 3}, Axis::y, -7, 20},
        MapCase{"infinite_span_x", Ranges{0, 1, inf, 0}, Axis::x, 5, 60},
        MapCase{"infinite_span_y", Ranges{0, -inf, 1, inf}, Axis::y, 5, 20},
        MapCase{"nan_span_x", Ranges{nan, 1, 1, 0}, Axis::x, 0.5, 60},
        MapCase{"nan_span_y", Ranges{0, 1, 1, nan}, Axis::y, 0.5, 20},
        MapCase{"nan_value_x", example, Axis::x, nan, 60}, MapCase{"nan_value_y", example, Axis::y, nan, 20},
        MapCase{"infinite_value_x", example, Axis::x, inf, 60},
        MapCase{"minus_infinite_value_y", example, Axis::y, -inf, 20},
        // The distance or the product overflows to infinity.
        MapCase{"distance_overflows", Ranges{-1e308, 1, 0, 0}, Axis::x, 1.7e308, 60},
        MapCase{"product_overflows", example, Axis::x, std::numeric_limits<double>::max(), 60}),
    [](const ::testing::TestParamInfo<MapCase>& param_info) { return std::string(param_info.param.what); });

// The plot area and the ranges are read afresh on every call.
TEST(MappingState, FollowsThePlotAreaAndTheCurrentWindow)
{
    ChartSession session;
    select_window(6);
    set_axis_ranges(0, 10000, 5, 0);
    EXPECT_EQ(map_x(1), 110);
    set_plot_margins(6, 10, 0, 0, 0); // plot area 70 to 311: 242 pixels
    EXPECT_EQ(map_x(1), 70 + 48);
    set_plot_margins(6, -80, 0, 0, 0); // 65526: column -10, 322 pixels
    EXPECT_EQ(map_x(0), -10);
    EXPECT_EQ(map_x(5), 312);
    select_window(9); // untouched window: fresh ranges, plot area 380, 260
    EXPECT_EQ(map_x(1), 632);
    EXPECT_EQ(map_y(1), 260);
}

// An empty plot area (0 pixels) maps everything to its first edge, and a
// wrapped, huge pixel count still maps without overflow.
TEST(MappingState, EmptyAndWrappedPlotSizes)
{
    ChartSession session;
    set_window_rect(0, 0, 67, 59, 2);
    select_window(2);
    EXPECT_EQ(map_x(0.5), 60);
    EXPECT_EQ(map_y(0.5), 20);
    EXPECT_EQ(map_x(inf), 60);
    set_window_rect(0, 0, 66, 58, 2); // width and height 65535
    EXPECT_EQ(map_x(1), static_cast<std::int16_t>(60 + 65535));
    EXPECT_EQ(map_y(0.5), static_cast<std::int16_t>(20 + 32767));
}

} // namespace
