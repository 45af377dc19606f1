// World-to-screen mapping: the axis ranges of the current window and the
// conversion of a world value into a pixel of its plot area.
#include "window.h"

#include <cmath>

namespace plotshow::chart {
namespace {

// The low 16 bits of p truncated toward zero, as if p had first been
// converted to a wide enough integer. fmod is exact, so the wrap is exact
// for every finite p; a value that is not finite gives 0.
std::uint16_t low_16_bits_truncated(double p)
{
    if (!std::isfinite(p))
        return 0;
    // Pixel offsets are almost always small: truncate them directly.
    if (std::fabs(p) < 2147483648.0)
        return static_cast<std::uint16_t>(static_cast<std::int32_t>(p));
    const double wrapped = std::fmod(std::trunc(p), 65536.0); // within (-65536, 65536)
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(wrapped));
}

// The first edge plus the floor of the value's distance from the first
// range end, as a fraction of the span, times the pixel count. A span that
// is zero, infinite or not a number, or a value that is not a number, has
// no meaningful pixel and lands on the first edge; so does any other input
// whose product is not finite.
std::int16_t map_axis(double value, double first_end, double span, std::uint16_t pixels, std::uint16_t first_edge)
{
    if (span == 0.0 || !std::isfinite(span) || std::isnan(value))
        return static_cast<std::int16_t>(first_edge);
    const double distance = std::fabs(value - first_end);
    const double fraction = distance / span;
    const double offset = static_cast<double>(pixels) * fraction;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(first_edge + low_16_bits_truncated(offset)));
}

} // namespace

std::int16_t map_x(double x)
{
    const ChartWindow& w = current();
    return map_axis(x, w.x_left, w.x_span, w.plot_width, w.plot_left);
}

std::int16_t map_y(double y)
{
    const ChartWindow& w = current();
    return map_axis(y, w.y_top, w.y_span, w.plot_height, w.plot_top);
}

} // namespace plotshow::chart

using namespace plotshow::chart;

extern "C" void set_axis_ranges(double x_left, double y_top, double x_right, double y_bottom)
{
    ChartWindow& w = current();
    w.x_left = x_left;
    w.y_top = y_top;
    w.x_right = x_right;
    w.y_bottom = y_bottom;
    w.x_span = std::fabs(x_right - x_left);
    w.y_span = std::fabs(y_bottom - y_top);
}

extern "C" std::int16_t world_to_screen_x(double x) { return map_x(x); }
extern "C" std::int16_t world_to_screen_y(double y) { return map_y(y); }
