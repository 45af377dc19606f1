// Line plot: the points joined in array order by straight segments drawn
// with the caller's 16-bit line pattern.
#include <chart.h>
#include <graphics.h>

#include <exception>

#include "failed_calls.h"
#include "missing_arrays.h"
#include "plot_area.h"

using namespace plotshow::chart;

extern "C" void plot_line(const double* xs, const double* ys, std::uint16_t n_points, std::int16_t color,
                          std::uint16_t pattern)
try {
    if (missing(xs, n_points) || missing(ys, n_points))
        return;
    enter_plot_area();
    setlinestyle(USERBIT_LINE, pattern, NORM_WIDTH);
    setcolor(color);
    if (n_points >= 1)
        moveto(plot_x(xs[0]), plot_y(ys[0]));
    for (std::uint16_t i = 1; i < n_points; ++i)
        lineto(plot_x(xs[i]), plot_y(ys[i]));
    // Every other operation relies on the solid style being in force.
    setlinestyle(SOLID_LINE, 0xFFFF, NORM_WIDTH);
    leave_plot_area();
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
