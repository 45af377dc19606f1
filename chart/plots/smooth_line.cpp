// Smooth curve: the points mapped to plot-area pixels, parametrised by
// chord length, fitted by a cubic spline in x and in y, and drawn as a
// polyline through four samples per point.
#include <chart.h>
#include <graphics.h>

#include <cmath>
#include <exception>

#include "failed_calls.h"
#include "memory.h"
#include "missing_arrays.h"
#include "plot_area.h"
#include "truncation.h"

using namespace plotshow::chart;

extern "C" double point_distance(double x1, double y1, double x2, double y2)
try {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
} catch (const std::exception&) {
    return plotshow::platform::failed_call(0.0);
}

extern "C" void plot_smooth_line(const double* xs, const double* ys, std::uint16_t n_points, std::int16_t color)
try {
    if (n_points == 0 || missing(xs, n_points) || missing(ys, n_points))
        return;
    const std::size_t n = n_points;
    WorkingArray<double> px;
    WorkingArray<double> py;
    WorkingArray<double> chord;
    WorkingArray<double> sample_x;
    WorkingArray<double> sample_y;
    if (!(px = allocate_doubles(n)) || !(py = allocate_doubles(n)) || !(chord = allocate_doubles(n)) ||
        !(sample_x = allocate_doubles(4 * n)) || !(sample_y = allocate_doubles(4 * n)))
        return;

    enter_plot_area();
    // A point on the same pixel as the one before it would give an interval
    // of no width, which the spline divides by; it is merged into it.
    std::uint16_t kept = 0;
    for (std::uint16_t i = 0; i < n_points; ++i) {
        // The pixel offsets enter the fit as unsigned numbers.
        const double x = static_cast<std::uint16_t>(plot_x(xs[i]));
        const double y = static_cast<std::uint16_t>(plot_y(ys[i]));
        if (kept > 0 && x == px[kept - 1] && y == py[kept - 1])
            continue;
        px[kept] = x;
        py[kept] = y;
        chord[kept] = kept == 0 ? 0.0 : point_distance(x, y, px[kept - 1], py[kept - 1]) + chord[kept - 1];
        ++kept;
    }
    spline_fit(px.get(), chord.get(), kept, sample_x.get());
    spline_fit(py.get(), chord.get(), kept, sample_y.get());

    setcolor(color);
    moveto(truncate_to_int(sample_x[0]), truncate_to_int(sample_y[0]));
    // The last sample, on the last point, is left out: the curve ends one
    // sample step short of it.
    const int last_drawn = 4 * kept - 2;
    for (int i = 1; i <= last_drawn; ++i)
        lineto(truncate_to_int(sample_x[static_cast<std::size_t>(i)]),
               truncate_to_int(sample_y[static_cast<std::size_t>(i)]));
    leave_plot_area();
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
