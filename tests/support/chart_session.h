// Helpers for the chart library's tests: a screen with freshly set-up chart
// windows, the worked example's window, and a window record as text.
#pragma once

#include <chart.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace plotshow::testing {

// Opens graphics on the null device and sets up the ten windows.
class ChartSession {
public:
    explicit ChartSession(int driver = 9, int mode = 2) : graphics_(driver, mode) { chart_init(); }

private:
    GraphicsSession graphics_;
};

// Window 6 on a 640 x 480 screen (plot area 60, 20 to 311, 199) with x from
// 0 to 5, y from 10000 at the top to 0 at the bottom, tick steps 1 and 1000
// and outer ticks: the window most worked examples use.
inline void select_example_window()
{
    select_window(6);
    set_axis_ranges(0, 10000, 5, 0);
    set_x_ticks(1, 2);
    set_y_ticks(1000, 2);
}

// Every field of a window record, named, for exact comparisons with
// readable failures.
inline std::string record_text(const ChartWindow& w)
{
    std::ostringstream out;
    out.precision(17);
    out << "rect " << w.left << ',' << w.top << ',' << w.right << ',' << w.bottom << " border " << w.border_style
        << " frame " << w.frame_color << " title " << w.title_color << '/' << w.title_font << '/' << w.title_size
        << " window " << w.window_color << '/' << w.window_pattern << " plot " << w.plot_left << ',' << w.plot_top
        << ',' << w.plot_right << ',' << w.plot_bottom << " size " << w.plot_width << 'x' << w.plot_height
        << " axis " << w.axis_color << " label " << w.label_color << '/' << w.label_font << '/' << w.label_size
        << " x ticks " << w.x_tick_step << '/' << w.x_tick_style << " y ticks " << w.y_tick_step << '/'
        << w.y_tick_style << " cross " << w.y_axis_x << ',' << w.x_axis_y << " axis title " << w.axis_title_color
        << '/' << w.axis_title_font << '/' << w.axis_title_size << " plot fill " << w.plot_color << '/'
        << w.plot_pattern << " world " << w.x_left << ',' << w.y_top << ',' << w.x_right << ',' << w.y_bottom
        << " spans " << w.x_span << ',' << w.y_span;
    return out.str();
}

// A text drawn, as a trace line of outtextxy gives it.
struct Label {
    int x;
    int y;
    std::string text;
};

// The outtextxy calls of a trace.
inline std::vector<Label> labels_of(const std::vector<std::string>& lines)
{
    std::vector<Label> labels;
    for (const std::string& line : lines) {
        int x = 0;
        int y = 0;
        char text[256] = {};
        if (std::sscanf(line.c_str(), "outtextxy(%d,%d,\"%255[^\"]\")", &x, &y, text) == 3)
            labels.push_back({x, y, text});
    }
    return labels;
}

} // namespace plotshow::testing
