// Placeholder until lines, bars and polygons have their own files.
#include "bars.h"
#include "lines.h"
#include "polygons.h"

namespace plotshow::platform {
void draw_line(GraphicsState&, long long, long long, long long, long long) {}
void draw_rectangle(GraphicsState&, long long, long long, long long, long long) {}
void draw_polyline(GraphicsState&, int, const int*) {}
void fill_bar(GraphicsState&, long long, long long, long long, long long) {}
void draw_bar3d(GraphicsState&, long long, long long, long long, long long, long long, bool) {}
void fill_polygon(GraphicsState&, int, const int*) {}
} // namespace plotshow::platform
