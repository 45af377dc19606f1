// The demonstration's sales dashboard drawn with cairo, as a yardstick for
// our own drawing and PNG encoding: the same rectangles, lines, fill
// patterns, pie slices, markers and text sizes in the same colours,
// without antialiasing, on a 640 x 480 image surface.
#pragma once

#include <cairo.h>

namespace plotshow::bench {

constexpr int cairo_dashboard_width = 640;
constexpr int cairo_dashboard_height = 480;

// Draws the whole dashboard onto cr, which draws on a surface of the size
// above: the four charts, then the bars again in 3-D, as the
// demonstration's dashboard does. Leaves cr's state as it found it.
void draw_cairo_dashboard(cairo_t* cr);

} // namespace plotshow::bench
