// Window settings: the per-window setters, the plot margins, the tick and
// axis-crossing setters of the current window, selection and the queries.
// They store what they are given; none of them draws.
#include "window.h"

#include <exception>

#include "failed_calls.h"

namespace plotshow::chart {
namespace {

// Applies change to window index; an index outside 0 to 9 changes nothing.
template <typename Change>
void change_window(std::int16_t index, Change change)
{
    // The change runs at once on the stored window, by reference, before this call returns. The
    // null test is what turns a bad index into a silent no-op, so callers get no sign that nothing
    // was stored.
    if (ChartWindow* w = window_at(index))
        change(*w);
}

// Moves one edge of the plot area by delta (wrapping) and, when the edge
// passes its own side of the window, puts it back on that side. An edge
// whose delta is 0 is left alone, uncompared.
enum class Side { low, high };

// The edge is updated in place, so later calls start from where earlier ones left it.
void move_edge(std::uint16_t& edge, std::int16_t delta, std::uint16_t window_edge, Side side)
{
    // The early return also skips the clamp below: an edge that already lies beyond its window
    // stays there when its delta is 0.
    if (delta == 0)
        return;
    edge = static_cast<std::uint16_t>(edge + delta);
    // Each edge is held only against its own side. With a window edge of 10, a low edge at 20
    // moved by -15 becomes 5, which is below 10, and is put back to 10. Moves inward are not
    // limited here, so the caller's deltas must keep left before right and top before bottom.
    const bool outside = side == Side::low ? edge < window_edge : edge > window_edge;
    if (outside)
        edge = window_edge;
}

} // namespace
} // namespace plotshow::chart

using namespace plotshow::chart;
using std::int16_t;

// ---- Per-window settings ----------------------------------------------

extern "C" void set_frame_color(int16_t window, int16_t color)
try {
    // The write goes to the window named by the index, whichever one is current, so a window can
    // be styled before it is selected.
    change_window(window, [=](ChartWindow& w) { w.frame_color = color; });
} catch (const std::exception&) {
    // Handing the exception to failed_call here keeps it from passing straight through to a C
    // caller.
    plotshow::platform::failed_call();
}

extern "C" void set_border_style(int16_t window, int16_t style)
try {
    change_window(window, [=](ChartWindow& w) { w.border_style = style; });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_title_color(int16_t window, int16_t color)
try {
    change_window(window, [=](ChartWindow& w) { w.title_color = color; });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_title_font(int16_t window, int16_t font, int16_t size)
try {
    // Font and size change under one lookup, so a bad index leaves both as they were.
    change_window(window, [=](ChartWindow& w) {
        w.title_font = font;
        w.title_size = size;
    });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_window_color(int16_t window, int16_t color)
try {
    change_window(window, [=](ChartWindow& w) { w.window_color = color; });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_window_pattern(int16_t window, int16_t pattern)
try {
    change_window(window, [=](ChartWindow& w) { w.window_pattern = pattern; });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_axis_color(int16_t window, int16_t color)
try {
    change_window(window, [=](ChartWindow& w) { w.axis_color = color; });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_label_color(int16_t window, int16_t color)
try {
    change_window(window, [=](ChartWindow& w) { w.label_color = color; });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_label_font(int16_t window, int16_t font, int16_t size)
try {
    change_window(window, [=](ChartWindow& w) {
        w.label_font = font;
        w.label_size = size;
    });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_plot_color(int16_t window, int16_t color)
try {
    change_window(window, [=](ChartWindow& w) { w.plot_color = color; });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_plot_pattern(int16_t window, int16_t pattern)
try {
    change_window(window, [=](ChartWindow& w) { w.plot_pattern = pattern; });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// The order is font, color, size. All are int16_t, so the compiler accepts swapped arguments
// without complaint.
extern "C" void set_axis_title_style(int16_t window, int16_t font, int16_t color, int16_t size)
try {
    change_window(window, [=](ChartWindow& w) {
        w.axis_title_font = font;
        w.axis_title_color = color;
        w.axis_title_size = size;
    });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// Deltas follow screen directions: positive moves an edge right or down. Shrinking the plot area
// therefore takes positive left and top deltas but negative right and bottom ones. They apply to
// the present edges and add up: a right edge at 300 given -6 twice ends at 288.
extern "C" void set_plot_margins(int16_t window, int16_t d_left, int16_t d_top, int16_t d_right, int16_t d_bottom)
try {
    change_window(window, [=](ChartWindow& w) {
        move_edge(w.plot_left, d_left, w.left, Side::low);
        move_edge(w.plot_top, d_top, w.top, Side::low);
        move_edge(w.plot_right, d_right, w.right, Side::high);
        move_edge(w.plot_bottom, d_bottom, w.bottom, Side::high);
        // Both edges belong to the plot area, hence the + 1: left 10 and right 109 give 100
        // columns. The sizes must be computed after all four moves, because clamping may have
        // changed an edge.
        w.plot_width = static_cast<std::uint16_t>(w.plot_right - w.plot_left + 1);
        w.plot_height = static_cast<std::uint16_t>(w.plot_bottom - w.plot_top + 1);
    });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// ---- Current-window settings ------------------------------------------

extern "C" void set_x_ticks(double step, int16_t style)
try {
    // The step goes to whichever window was selected last, so select_window has to come first.
    // Zero or negative steps are stored unchecked.
    current().x_tick_step = step;
    current().x_tick_style = style;
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_y_ticks(double step, int16_t style)
try {
    current().y_tick_step = step;
    current().y_tick_style = style;
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// The x position of the y axis comes first, then the y position of the x axis.
extern "C" void set_axis_cross(double y_axis_x, double x_axis_y)
try {
    current().y_axis_x = y_axis_x;
    current().x_axis_y = x_axis_y;
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// ---- Selection and queries ----------------------------------------------

// The index is read as unsigned, so a negative one counts as large.
extern "C" void select_window(int16_t window)
try {
    // One comparison now covers both ends of the range: -1 becomes 65535 and fails it just as 10
    // does.
    const auto index = static_cast<std::uint16_t>(window);
    // A rejected index keeps the previous selection, so later current-window calls go on changing
    // that window.
    if (index < window_count)
        chart_state().current_window = index;
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" std::uint16_t get_window_left(void)
try {
    return current().left;
} catch (const std::exception&) {
    // The fallback 0 is also a possible coordinate, so the result alone does not tell a caller
    // that the query failed.
    return plotshow::platform::failed_call(std::uint16_t{0});
}
extern "C" std::uint16_t get_window_top(void)
try {
    return current().top;
} catch (const std::exception&) {
    return plotshow::platform::failed_call(std::uint16_t{0});
}
extern "C" std::uint16_t get_window_right(void)
try {
    return current().right;
} catch (const std::exception&) {
    return plotshow::platform::failed_call(std::uint16_t{0});
}
extern "C" std::uint16_t get_window_bottom(void)
try {
    return current().bottom;
} catch (const std::exception&) {
    return plotshow::platform::failed_call(std::uint16_t{0});
}
// Plot edges move with set_plot_margins, so a value read before that call can be out of date after
// it.
extern "C" std::uint16_t get_plot_left(void)
try {
    return current().plot_left;
} catch (const std::exception&) {
    return plotshow::platform::failed_call(std::uint16_t{0});
}
extern "C" std::uint16_t get_plot_top(void)
try {
    return current().plot_top;
} catch (const std::exception&) {
    return plotshow::platform::failed_call(std::uint16_t{0});
}
// The edge is inclusive: the plot width is this value minus the left edge plus 1.
extern "C" std::uint16_t get_plot_right(void)
try {
    return current().plot_right;
} catch (const std::exception&) {
    return plotshow::platform::failed_call(std::uint16_t{0});
}
extern "C" std::uint16_t get_plot_bottom(void)
try {
    return current().plot_bottom;
} catch (const std::exception&) {
    return plotshow::platform::failed_call(std::uint16_t{0});
}
