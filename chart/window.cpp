// The window table: defaults, the standard screen layouts, placing a
// window and the exit hook.
#include "window.h"

#include <graphics.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "failed_calls.h"

namespace plotshow::chart {

// Made before the slot is read, so that filling the empty slot visibly
// replaces nothing: no call through the old state's destructor is left to
// make every chart call look, to the browser build, like one that may wait.
ChartState& new_chart_state()
{
    auto made = std::make_unique<ChartState>();
    std::unique_ptr<platform::SessionExtension>& slot = platform::current_session_extension();
    if (!slot)
        slot = std::move(made);
    return static_cast<ChartState&>(*slot);
}

ChartWindow* window_at(std::int16_t index)
{
    if (index < 0 || index >= window_count)
        return nullptr;
    return &chart_state().windows[index];
}

namespace {

// Every setting but the rectangle, the plot area and its size. The
// maximum colour is asked for anew for the frame and for the axes.
void set_defaults(ChartWindow& w)
{
    w.border_style = 1;
    w.frame_color = static_cast<std::int16_t>(getmaxcolor());
    w.title_color = 0;
    w.title_font = 0;
    w.title_size = 1;
    w.window_color = 0;
    w.window_pattern = 1;
    w.axis_color = static_cast<std::int16_t>(getmaxcolor());
    w.label_color = w.axis_color;
    w.label_font = 2;
    w.label_size = 3;
    w.x_tick_step = 0.1;
    w.x_tick_style = 2;
    w.y_tick_step = 0.1;
    w.y_tick_style = 2;
    w.y_axis_x = 0.0;
    w.x_axis_y = 0.0;
    w.axis_title_color = w.axis_color;
    w.axis_title_font = 2;
    w.axis_title_size = 3;
    w.plot_color = 0;
    w.plot_pattern = 1;
    w.x_left = 0.0;
    w.y_top = 1.0;
    w.x_right = 1.0;
    w.y_bottom = 0.0;
    w.x_span = 1.0;
    w.y_span = 1.0;
}

// Which screen rectangle a standard layout covers on each axis.
enum class Extent { whole, first_half, second_half };

struct Layout {
    Extent columns;
    Extent rows;
};

// Windows 0 and 1 whole screen, 2 and 3 top and bottom halves, 4 and 5
// left and right halves, 6 to 9 the quarters.
constexpr Layout standard_layouts[window_count] = {
    {Extent::whole, Extent::whole},
    {Extent::whole, Extent::whole},
    {Extent::whole, Extent::first_half},
    {Extent::whole, Extent::second_half},
    {Extent::first_half, Extent::whole},
    {Extent::second_half, Extent::whole},
    {Extent::first_half, Extent::first_half},
    {Extent::second_half, Extent::first_half},
    {Extent::first_half, Extent::second_half},
    {Extent::second_half, Extent::second_half},
};

struct Range {
    std::int16_t first;
    std::int16_t last;
};

// The halves meet without sharing a pixel: the second starts one after the
// first ends. The half is an arithmetic shift, rounding down.
Range extent_range(Extent e, std::int16_t max)
{
    const auto half = static_cast<std::int16_t>(max >> 1);
    switch (e) {
    case Extent::first_half: return {0, half};
    case Extent::second_half: return {static_cast<std::int16_t>(half + 1), max};
    case Extent::whole: break;
    }
    return {0, max};
}

} // namespace

} // namespace plotshow::chart

using namespace plotshow::chart;

extern "C" void chart_shutdown(void)
try {
    closegraph();
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_window_rect(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                                std::int16_t window)
try {
    ChartWindow* w = window_at(window);
    if (w == nullptr)
        return;
    w->left = static_cast<std::uint16_t>(left);
    w->top = static_cast<std::uint16_t>(top);
    w->right = static_cast<std::uint16_t>(right);
    w->bottom = static_cast<std::uint16_t>(bottom);
    w->plot_left = static_cast<std::uint16_t>(w->left + 60);
    w->plot_top = static_cast<std::uint16_t>(w->top + 20);
    w->plot_right = static_cast<std::uint16_t>(w->right - 8);
    w->plot_bottom = static_cast<std::uint16_t>(w->bottom - 40);
    w->plot_width = static_cast<std::uint16_t>(w->plot_right - w->plot_left + 1);
    w->plot_height = static_cast<std::uint16_t>(w->plot_bottom - w->plot_top + 1);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void chart_init(void)
try {
    ChartState& c = chart_state();
    for (ChartWindow& w : c.windows)
        set_defaults(w);
    for (LabelFormats& f : c.formats)
        f = LabelFormats{};
    for (std::int16_t i = 0; i < window_count; ++i) {
        const auto max_x = static_cast<std::int16_t>(getmaxx());
        const auto max_y = static_cast<std::int16_t>(getmaxy());
        const Layout& layout = standard_layouts[i];
        const Range columns = extent_range(layout.columns, max_x);
        const Range rows = extent_range(layout.rows, max_y);
        set_window_rect(columns.first, rows.first, columns.last, rows.last, i);
    }
    c.current_window = 0;
    c.aspect_factor = static_cast<std::int16_t>(getmaxy()) / 480.0;
    // The hook is registered by the first call only: every list entry would
    // otherwise take memory for good and add one more closegraph at exit.
    // Whether it could be registered is not examined: graphics is then
    // simply left open at exit.
    static const bool hook_registered = std::atexit(chart_shutdown) == 0;
    static_cast<void>(hook_registered);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
