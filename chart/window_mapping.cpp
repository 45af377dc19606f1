// World-to-screen mapping: the axis ranges of the current window and the
// conversion of a world value into a pixel of its plot area.
#include "window.h"

#include <cmath>
#include <exception>

#include "failed_calls.h"

namespace plotshow::chart {
// fmod is exact, so the wrap is exact for every finite p.
std::uint16_t mapping_detail::low_16_bits_of_large(double p)
{
    const double wrapped = std::fmod(std::trunc(p), 65536.0); // within (-65536, 65536)
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(wrapped));
}

} // namespace plotshow::chart

using namespace plotshow::chart;

extern "C" void set_axis_ranges(double x_left, double y_top, double x_right, double y_bottom)
try {
    ChartWindow& w = current();
    w.x_left = x_left;
    w.y_top = y_top;
    w.x_right = x_right;
    w.y_bottom = y_bottom;
    w.x_span = std::fabs(x_right - x_left);
    w.y_span = std::fabs(y_bottom - y_top);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" std::int16_t world_to_screen_x(double x)
try {
    return map_x(x);
} catch (const std::exception&) {
    return plotshow::platform::failed_call(std::int16_t{0});
}
extern "C" std::int16_t world_to_screen_y(double y)
try {
    return map_y(y);
} catch (const std::exception&) {
    return plotshow::platform::failed_call(std::int16_t{0});
}
