// Flat and 3-D bar plots: one bar per point, centred on its x, rising from
// the plot area's bottom row to the row of its y.
#include <chart.h>
#include <graphics.h>

#include <exception>

#include "failed_calls.h"
#include "missing_arrays.h"
#include "pixels.h"
#include "plot_area.h"
#include "window.h"

using namespace plotshow::chart;

namespace {

// The flat bars are 3-D bars of no depth and no top face.
void draw_bars(const double* xs, const double* ys, std::uint16_t n_bars, double half_width,
               std::int16_t fill_color, std::int16_t outline_color, std::int16_t depth, int top_flag,
               std::int16_t pattern)
{
    if (missing(xs, n_bars) || missing(ys, n_bars))
        return;
    enter_plot_area();
    const ChartWindow& w = current();
    // Bars start at the plot area's edge, not at a mapped world value.
    const int bottom = pixel_add(w.plot_bottom, -static_cast<int>(w.plot_top));
    for (std::uint16_t i = 0; i < n_bars; ++i) {
        const int left = plot_x(xs[i] - half_width);
        const int right = plot_x(xs[i] + half_width);
        const int top = plot_y(ys[i]);
        setfillstyle(pattern, fill_color);
        setcolor(outline_color);
        bar3d(left, top, right, bottom, depth, top_flag);
    }
    leave_plot_area();
}

} // namespace

extern "C" void plot_bars(const double* xs, const double* ys, std::uint16_t n_bars, double half_width,
                          std::int16_t fill_color, std::int16_t outline_color, std::int16_t pattern)
try {
    draw_bars(xs, ys, n_bars, half_width, fill_color, outline_color, 0, 0, pattern);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void plot_bars_3d(const double* xs, const double* ys, std::uint16_t n_bars, double half_width,
                             std::int16_t fill_color, std::int16_t outline_color, std::int16_t depth,
                             std::int16_t pattern)
try {
    draw_bars(xs, ys, n_bars, half_width, fill_color, outline_color, depth, 1, pattern);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
