// Point markers: five drawers, one per shape, each centred on a pixel and
// reaching 4 pixels each way, and the marker plot that puts the chosen
// marker on every point of a series.
#include <chart.h>
#include <graphics.h>

#include <array>
#include <exception>

#include "failed_calls.h"
#include "missing_arrays.h"
#include "pixels.h"
#include "plot_area.h"
#include "truncation.h"
#include "window.h"

using namespace plotshow::chart;
using std::int16_t;

namespace {

constexpr int reach = 4;

// Fill and outline both in c, so a filled marker is one solid shape.
void set_marker_fill_then_color(int16_t color)
{
    setfillstyle(SOLID_FILL, color);
    setcolor(color);
}

// Closed outline, or filled and outlined, through points that repeat their
// first point at the end.
template <std::size_t N>
void draw_closed_shape(const std::array<int, N>& points, int16_t filled)
{
    constexpr int count = static_cast<int>(N / 2);
    if (filled != 0)
        fillpoly(count, points.data());
    else
        drawpoly(count, points.data());
}

using MarkerDrawer = void (*)(int16_t x, int16_t y, int16_t color, int16_t filled);

struct MarkerKind {
    MarkerDrawer draw;
    int16_t filled;
};

// Indexed by the marker kind. The plus has no filled form.
constexpr std::array<MarkerKind, 9> marker_kinds{{
    {[](int16_t x, int16_t y, int16_t color, int16_t) { marker_plus(x, y, color); }, 0},
    {marker_circle, 0},
    {marker_circle, 1},
    {marker_triangle, 0},
    {marker_triangle, 1},
    {marker_diamond, 0},
    {marker_diamond, 1},
    {marker_square, 0},
    {marker_square, 1},
}};

} // namespace

extern "C" void marker_plus(int16_t x, int16_t y, int16_t color)
try {
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(color);
    moveto(pixel_add(x, -reach), y);
    lineto(pixel_add(x, reach), y);
    moveto(x, pixel_add(y, -reach));
    lineto(x, pixel_add(y, reach));
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void marker_circle(int16_t x, int16_t y, int16_t color, int16_t filled)
try {
    setcolor(color);
    setfillstyle(SOLID_FILL, color);
    if (filled != 0)
        // Flattened by the screen's aspect factor, so it shows round.
        fillellipse(x, y, reach, truncate_to_int16(4.0 * chart_state().aspect_factor));
    else
        circle(x, y, reach);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void marker_triangle(int16_t x, int16_t y, int16_t color, int16_t filled)
try {
    set_marker_fill_then_color(color);
    const int top = pixel_add(y, -reach);
    const int base = pixel_add(y, reach);
    draw_closed_shape(std::array<int, 8>{x, top, pixel_add(x, reach), base, pixel_add(x, -reach), base, x, top},
                      filled);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void marker_diamond(int16_t x, int16_t y, int16_t color, int16_t filled)
try {
    set_marker_fill_then_color(color);
    const int top = pixel_add(y, -reach);
    draw_closed_shape(std::array<int, 10>{x, top, pixel_add(x, reach), y, x, pixel_add(y, reach),
                                          pixel_add(x, -reach), y, x, top},
                      filled);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void marker_square(int16_t x, int16_t y, int16_t color, int16_t filled)
try {
    set_marker_fill_then_color(color);
    const int left = pixel_add(x, -reach);
    const int top = pixel_add(y, -reach);
    const int right = pixel_add(x, reach);
    const int bottom = pixel_add(y, reach);
    if (filled != 0)
        bar(left, top, right, bottom);
    else
        rectangle(left, top, right, bottom);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void plot_markers(const double* xs, const double* ys, std::uint16_t n_points, int16_t color,
                             std::uint16_t kind)
try {
    // The table defines no kind above 8: such a plot draws nothing.
    if (kind >= marker_kinds.size() || missing(xs, n_points) || missing(ys, n_points))
        return;
    const MarkerKind marker = marker_kinds[kind];
    enter_plot_area();
    for (std::uint16_t i = 0; i < n_points; ++i) {
        const int16_t px = plot_x(xs[i]);
        const int16_t py = plot_y(ys[i]);
        marker.draw(px, py, color, marker.filled);
    }
    leave_plot_area();
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
