// The library's state (the window table, the current window, the aspect
// factor) and the world-to-pixel mapping that every drawing operation uses.
#pragma once

#include <chart.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "session_extension.h"
#include "value_formats.h"

namespace plotshow::chart {

inline constexpr int window_count = 10;

// Where plot_pie stands while it runs, read by place_slice; no meaning
// between calls.
struct PieProgress {
    std::int16_t radius_pixels = 0;
    std::uint16_t slice = 0;
    double end_angle = 0.0;
};

// The formats of one window's value labels drawn by the formatted label
// functions; the specified label functions keep their fixed format.
struct LabelFormats {
    ValueFormat x = default_format();
    ValueFormat y = default_format();
};

// Everything the library keeps between calls, one record in each graphics
// session: the ten windows, the current window's index, the screen's
// aspect factor (getmaxy() / 480.0), the pie in progress, the label
// formats of the windows and the tests'
// allocation limit (negative: none).
struct ChartState final : platform::SessionExtension {
    ChartWindow windows[window_count]{};
    std::uint16_t current_window = 0;
    double aspect_factor = 0.0;
    PieProgress pie;
    LabelFormats formats[window_count];
    int allocations_left = -1;
};

// Makes the state of a session that has none yet (and the thread's first
// session, for a thread that has none).
ChartState& new_chart_state();

// The state of the calling thread's current graphics session. Read at
// every operation, so the slot is reached without a call.
inline ChartState& chart_state()
{
    std::unique_ptr<platform::SessionExtension>* const slot = platform::current_extension_slot;
    if (slot == nullptr || !*slot) [[unlikely]]
        return new_chart_state();
    // The slot holds nothing but the chart state: this library alone fills it.
    return static_cast<ChartState&>(**slot);
}

// The record of the current window. Read by nearly every operation and
// by every mapped value, so it is inline.
inline ChartWindow& current()
{
    ChartState& c = chart_state();
    return c.windows[c.current_window];
}

// The record of window index, or null when the index is not 0 to 9.
ChartWindow* window_at(std::int16_t index);

namespace mapping_detail {

// The low 16 bits of a finite p beyond the int32 range truncated toward
// zero: the rare case of the wrap, out of line.
std::uint16_t low_16_bits_of_large(double p);

// The low 16 bits of p truncated toward zero, as if p had first been
// converted to a wide enough integer; a value that is not finite gives 0.
inline std::uint16_t low_16_bits_truncated(double p)
{
    // Pixel offsets are almost always small: truncate them directly. The
    // test is false for a value that is not a number.
    if (std::fabs(p) < 2147483648.0) [[likely]]
        return static_cast<std::uint16_t>(static_cast<std::int32_t>(p));
    if (!std::isfinite(p))
        return 0;
    return low_16_bits_of_large(p);
}

// The first edge plus the floor of the value's distance from the first
// range end, as a fraction of the span, times the pixel count. A span that
// is zero, infinite or not a number, or a value that is not a number, has
// no meaningful pixel and lands on the first edge; so does any other input
// whose product is not finite.
inline std::int16_t map_axis(double value, double first_end, double span, std::uint16_t pixels,
                             std::uint16_t first_edge)
{
    if (span == 0.0 || !std::isfinite(span) || std::isnan(value))
        return static_cast<std::int16_t>(first_edge);
    const double distance = std::fabs(value - first_end);
    const double fraction = distance / span;
    const double offset = static_cast<double>(pixels) * fraction;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(first_edge + low_16_bits_truncated(offset)));
}

} // namespace mapping_detail

// Screen column of world x and screen row of world y in window w: the
// plot area's first edge plus the low 16 bits of the truncated offset,
// read as a signed 16-bit value. Loops over values pass the window they
// already hold.
inline std::int16_t map_x(const ChartWindow& w, double x)
{
    return mapping_detail::map_axis(x, w.x_left, w.x_span, w.plot_width, w.plot_left);
}

inline std::int16_t map_y(const ChartWindow& w, double y)
{
    return mapping_detail::map_axis(y, w.y_top, w.y_span, w.plot_height, w.plot_top);
}

// The same in the current window.
inline std::int16_t map_x(double x) { return map_x(current(), x); }
inline std::int16_t map_y(double y) { return map_y(current(), y); }

} // namespace plotshow::chart
