// The library's state (the window table, the current window, the aspect
// factor) and the world-to-pixel mapping that every drawing operation uses.
#pragma once

#include <chart.h>

#include <cstdint>
#include <memory>

#include "session_extension.h"

namespace plotshow::chart {

inline constexpr int window_count = 10;

// Where plot_pie stands while it runs, read by place_slice; no meaning
// between calls.
struct PieProgress {
    std::int16_t radius_pixels = 0;
    std::uint16_t slice = 0;
    double end_angle = 0.0;
};

// Everything the library keeps between calls, one record in each graphics
// session: the ten windows, the current window's index, the screen's
// aspect factor (getmaxy() / 480.0), the pie in progress and the tests'
// allocation limit (negative: none).
struct ChartState final : platform::SessionExtension {
    ChartWindow windows[window_count]{};
    std::uint16_t current_window = 0;
    double aspect_factor = 0.0;
    PieProgress pie;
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

// The record of the current window.
ChartWindow& current();

// The record of window index, or null when the index is not 0 to 9.
ChartWindow* window_at(std::int16_t index);

// Screen column of world x and screen row of world y in the current
// window: the plot area's first edge plus the low 16 bits of the truncated
// offset, read as a signed 16-bit value.
std::int16_t map_x(double x);
std::int16_t map_y(double y);

} // namespace plotshow::chart
