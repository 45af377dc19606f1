// Axes with their tick marks, and grid lines, of the current window, drawn
// in screen coordinates at the values of each axis's tick walk.
#include <graphics.h>

#include <exception>

#include "failed_calls.h"
#include "pixels.h"
#include "tick_walk.h"
#include "window.h"

using namespace plotshow::chart;

namespace {

// Style 2 puts ticks on the outer side (below the x axis, left of the y
// axis); every other non-zero style on the inner side.
constexpr int outer_ticks = 2;
constexpr int tick_length = 3;

int tick_reach(std::int16_t style) { return style == outer_ticks ? tick_length : -tick_length; }

void use_axis_pen(const ChartWindow& w)
{
    setcolor(w.axis_color);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

} // namespace

extern "C" void draw_x_axis(void)
try {
    const ChartWindow& w = current();
    const int axis_y = map_y(w, w.x_axis_y);
    use_axis_pen(w);
    line(screen_pixel(w.plot_left), axis_y, screen_pixel(w.plot_right), axis_y);
    if (w.x_tick_style == 0)
        return;
    const int tick_end = pixel_add(axis_y, tick_reach(w.x_tick_style));
    x_tick_walk(w, 1).for_each([&](double x) {
        const int px = map_x(w, x);
        moveto(px, axis_y);
        lineto(px, tick_end);
    });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void draw_y_axis(void)
try {
    const ChartWindow& w = current();
    const int axis_x = map_x(w, w.y_axis_x);
    use_axis_pen(w);
    line(axis_x, screen_pixel(w.plot_top), axis_x, screen_pixel(w.plot_bottom));
    if (w.y_tick_style == 0)
        return;
    // Outer ticks point left, away from the plot area.
    const int tick_end = pixel_add(axis_x, -tick_reach(w.y_tick_style));
    y_tick_walk(w, 1).for_each([&](double y) {
        const int py = map_y(w, y);
        moveto(axis_x, py);
        lineto(tick_end, py);
    });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void draw_x_grid(std::uint16_t every)
try {
    const ChartWindow& w = current();
    if (w.x_tick_style == 0 || every == 0)
        return;
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(w.axis_color);
    x_tick_walk(w, every).for_each([&](double x) {
        const int px = map_x(w, x);
        line(px, screen_pixel(w.plot_top), px, screen_pixel(w.plot_bottom));
    });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void draw_y_grid(std::uint16_t every)
try {
    const ChartWindow& w = current();
    if (w.y_tick_style == 0 || every == 0)
        return;
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(w.axis_color);
    y_tick_walk(w, every).for_each([&](double y) {
        const int py = map_y(w, y);
        line(screen_pixel(w.plot_left), py, screen_pixel(w.plot_right), py);
    });
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
