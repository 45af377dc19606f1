// Circles, ellipses, arcs, sectors and pie slices, and the end points that
// getarccoords reports. Coordinates are viewport-relative; angles are whole
// degrees counter-clockwise from 3 o'clock.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

// The vertical radius that makes a circle of radius r look round:
// round(r * aspect_x / aspect_y).
long long vertical_radius(const GraphicsState& s, long long r);

// Outline of the ellipse from start to end in the drawing colour, solid,
// with the line thickness; records the centre and end points.
void draw_elliptic_arc(GraphicsState& s, long long x, long long y, long long start, long long end, long long xr,
                       long long yr);

// Whole ellipse, filled with the fill style, then outlined.
void fill_ellipse(GraphicsState& s, long long x, long long y, long long xr, long long yr);

// Filled sector from start to end, outlined with its arc and two radius
// lines; records the centre and end points.
void fill_sector(GraphicsState& s, long long x, long long y, long long start, long long end, long long xr,
                 long long yr);

} // namespace plotshow::platform
