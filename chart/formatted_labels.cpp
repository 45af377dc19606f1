// The label formats of a window, and value labels in them, placed where the
// fixed-format labels stand: x labels 5 rows under the plot area centred
// on their ticks, y labels ending 5 columns left of it centred on theirs.
#include <graphics.h>

#include <exception>

#include "failed_calls.h"
#include "pixels.h"
#include "tick_walk.h"
#include "value_formats.h"
#include "window.h"

using namespace plotshow::chart;

namespace {

// Automatic decimals follow the stride between labels and the walk's
// start, so labels at every second tick of a 0.5 step from 0 read as
// whole numbers, and those of a 1.5 stride from -2.5 with one decimal. A
// value the format refuses (a bad format) is left without a label.
void write_formatted(const ChartWindow& w, const TickWalk& walk, double resolution, const ValueFormat& format,
                     bool along_x)
{
    settextstyle(w.label_font, HORIZ_DIR, w.label_size);
    setcolor(w.label_color);
    if (along_x)
        settextjustify(CENTER_TEXT, TOP_TEXT);
    else
        settextjustify(RIGHT_TEXT, CENTER_TEXT);
    const int row = pixel_add(w.plot_bottom, 5);
    const int column = pixel_add(w.plot_left, -5);
    walk.for_each([&](double value) {
        char text[value_text_capacity];
        std::size_t length = 0;
        if (format_value_text(value, format, resolution, text, length) != CHART_OK)
            return;
        if (along_x)
            outtextxy(map_x(w, value), row, text);
        else
            outtextxy(column, map_y(w, value), text);
    });
}

LabelFormats& current_formats()
{
    ChartState& c = chart_state();
    return c.formats[c.current_window];
}

} // namespace

extern "C" void set_x_label_format(const ValueFormat* format)
try {
    current_formats().x = format != nullptr ? *format : default_format();
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void set_y_label_format(const ValueFormat* format)
try {
    current_formats().y = format != nullptr ? *format : default_format();
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void label_x_axis_formatted(std::uint16_t every)
try {
    const ChartWindow& w = current();
    if (w.x_tick_style == 0 || every == 0)
        return;
    const double start = w.x_left < w.x_right ? w.x_left : w.x_right;
    write_formatted(w, x_tick_walk(w, every), label_resolution(w.x_tick_step * every, start), current_formats().x,
                    true);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void label_y_axis_formatted(std::uint16_t every)
try {
    const ChartWindow& w = current();
    if (w.y_tick_style == 0 || every == 0)
        return;
    const double start = w.y_top < w.y_bottom ? w.y_top : w.y_bottom;
    write_formatted(w, y_tick_walk(w, every), label_resolution(w.y_tick_step * every, start), current_formats().y,
                    false);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
