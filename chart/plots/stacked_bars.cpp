// Stacked bar plots. Each bar is a stack of 3-D segments laid end to end
// along the value axis, segment j in style j. The vertical and horizontal
// stacks differ on purpose: the vertical one puts a top face only on its
// last segment, the horizontal one gives every segment a top face and
// flood-fills it.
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

// Segment j's fill, then its outline colour.
void use_segment_style(const BarStyle& style)
{
    setfillstyle(style.pattern, style.fill_color);
    setcolor(style.outline_color);
}

} // namespace

extern "C" void plot_stacked_bars(const double* xs, const double* const* segments, std::uint16_t n_bars,
                                  std::uint16_t n_segments, double half_width, std::int16_t depth,
                                  const BarStyle* styles)
try {
    if (missing(xs, n_bars) || missing_segments(segments, n_bars, n_segments) ||
        missing(styles, n_bars == 0 ? 0 : n_segments))
        return;
    enter_plot_area();
    const ChartWindow& w = current();
    const auto last_segment = static_cast<std::uint16_t>(n_segments - 1);
    for (std::uint16_t i = 0; i < n_bars; ++i) {
        const int left = plot_x(xs[i] - half_width);
        const int right = plot_x(xs[i] + half_width);
        double total = 0.0;
        // The first segment rises from the plot area's bottom row.
        int base = pixel_add(w.plot_bottom, -static_cast<int>(w.plot_top));
        for (std::uint16_t j = 0; j < n_segments; ++j) {
            const double v = segments[i][j];
            const int top = plot_y(v + total);
            use_segment_style(styles[j]);
            bar3d(left, top, right, base, depth, j == last_segment ? 1 : 0);
            base = top;
            total = v + total;
        }
    }
    leave_plot_area();
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void plot_stacked_hbars(const double* ys, const double* const* segments, std::uint16_t n_bars,
                                   std::uint16_t n_segments, double half_height, std::int16_t depth,
                                   const BarStyle* styles)
try {
    if (missing(ys, n_bars) || missing_segments(segments, n_bars, n_segments) ||
        missing(styles, n_bars == 0 ? 0 : n_segments))
        return;
    enter_plot_area();
    for (std::uint16_t i = 0; i < n_bars; ++i) {
        const std::int16_t low = plot_y(ys[i] - half_height);
        const std::int16_t high = plot_y(ys[i] + half_height);
        // The upper edge on the screen, compared unsigned: an edge above the
        // plot area has a negative row and so counts as the larger.
        const std::int16_t upper =
            static_cast<std::uint16_t>(high) < static_cast<std::uint16_t>(low) ? high : low;
        double total = 0.0;
        // The first segment starts at the plot area's left column.
        int start = 0;
        for (std::uint16_t j = 0; j < n_segments; ++j) {
            const double v = segments[i][j];
            const int end = plot_x(v + total);
            use_segment_style(styles[j]);
            bar3d(start, high, end, low, depth, 1);
            // A seed inside the top face just drawn above the upper edge,
            // when the face is deep enough to hold it.
            floodfill(pixel_add(start, 4), pixel_add(upper, -2), styles[j].outline_color);
            start = end;
            total = v + total;
        }
    }
    leave_plot_area();
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
