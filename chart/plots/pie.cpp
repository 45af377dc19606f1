// Pie chart: slices counter-clockwise from 3 o'clock in array order, each
// the share of the circle its value has of the total, exploded slices
// moved out along their middle direction, labels on the rim halfway round
// each slice, and the label points written back to the caller's slices.
#include <chart.h>
#include <graphics.h>

#include <cmath>
#include <exception>

#include "failed_calls.h"
#include "memory.h"
#include "missing_arrays.h"
#include "pixels.h"
#include "plot_area.h"
#include "truncation.h"
#include "window.h"

using namespace plotshow::chart;

namespace {

// pi / 180 to six significant digits, the factor the slice directions
// have always been computed with.
constexpr double degrees_to_radians = 0.0174533;

// A value that is negative or not a finite number has no share of the pie.
double countable(double value) { return std::isfinite(value) && value > 0.0 ? value : 0.0; }

} // namespace

extern "C" void make_pie(double center_x, double center_y, double radius, double explode, PieSpec* pie)
try {
    const ChartWindow& w = current();
    const double x_max = w.x_right > w.x_left ? w.x_right : w.x_left;
    const double y_max = w.y_bottom > w.y_top ? w.y_bottom : w.y_top;
    // Only the larger ends are checked, and the radius, an x distance, is
    // compared with the y range as it is.
    if (radius + center_x > x_max)
        center_x = x_max - radius;
    if (radius + center_y > y_max)
        center_y = y_max - radius;
    *pie = PieSpec{};
    pie->center_x = center_x;
    pie->center_y = center_y;
    pie->radius = radius;
    pie->explode = explode;
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void place_slice(PiePlacement* entry, PieSpec pie, double start)
try {
    const PieProgress& progress = chart_state().pie;
    const double end = progress.end_angle;
    const double middle = ((end - start) / 2.0 + start) * degrees_to_radians;
    if (pie.slices[progress.slice].exploded != 0) {
        // Each offset is in world units of its own axis.
        entry->x = plot_x(std::cos(middle) * pie.explode + pie.center_x);
        entry->y = plot_y(std::sin(middle) * pie.explode + pie.center_y);
    } else {
        entry->x = plot_x(pie.center_x);
        entry->y = plot_y(pie.center_y);
    }
    // Neighbours truncate their shared boundary from the same double, so
    // they meet without a gap or an overlap.
    entry->start = truncate_to_int16(start);
    entry->end = truncate_to_int16(end);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void plot_pie(PieSpec pie, const double* values)
try {
    if (pie.n_slices == 0 || missing(pie.slices, pie.n_slices) || missing(values, pie.n_slices))
        return;
    WorkingArray<PiePlacement> placements = allocate_array<PiePlacement>(pie.n_slices);
    if (!placements)
        return;
    double total = 0.0;
    for (std::uint16_t i = 0; i < pie.n_slices; ++i)
        total = countable(values[i]) + total;
    // Without a positive total there are no shares to draw.
    if (!(total > 0.0) || !std::isfinite(total))
        return;

    enter_plot_area();
    const ChartWindow& w = current();
    PieProgress& progress = chart_state().pie;
    progress.radius_pixels = plot_x(w.x_left + pie.radius);
    // The running sum is never corrected: the last end angle may fall a
    // hair short of 360 and leave a one-degree wedge unfilled.
    double start = 0.0;
    for (std::uint16_t i = 0; i < pie.n_slices; ++i) {
        progress.slice = i;
        progress.end_angle = 360.0 * (countable(values[i]) / total) + start;
        place_slice(&placements[i], pie, start);
        start = progress.end_angle;
    }

    // Each slice is drawn whole, label included, before the next one.
    for (std::uint16_t i = 0; i < pie.n_slices; ++i) {
        PieSlice& slice = pie.slices[i];
        const PiePlacement& p = placements[i];
        setfillstyle(slice.pattern, slice.fill_color);
        setcolor(slice.outline_color);
        pieslice(p.x, p.y, p.start, p.end, progress.radius_pixels);
        // The arc to the slice's middle retraces its rim and tells where
        // the label goes.
        const auto half = static_cast<std::int16_t>(pixel_add(p.end, -p.start) >> 1);
        const int middle = pixel_add(p.start, half);
        arc(p.x, p.y, p.start, middle, progress.radius_pixels);
        arccoordstype rim{};
        getarccoords(&rim);
        slice.label_x = static_cast<std::int16_t>(rim.xend);
        slice.label_y = static_cast<std::int16_t>(rim.yend);
        if (slice.label != nullptr)
            draw_text(slice.label_x, slice.label_y, w.label_font, w.label_color, w.label_size, slice.label);
    }
    placements.reset();
    leave_plot_area();
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
