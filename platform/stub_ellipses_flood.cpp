// Placeholder until ellipses and flood fill have their own files.
#include "ellipses.h"
#include "flood.h"

namespace plotshow::platform {
long long vertical_radius(const GraphicsState&, long long r) { return r; }
void draw_elliptic_arc(GraphicsState&, long long, long long, long long, long long, long long, long long) {}
void fill_ellipse(GraphicsState&, long long, long long, long long, long long) {}
void fill_sector(GraphicsState&, long long, long long, long long, long long, long long, long long) {}
void flood_fill(GraphicsState&, long long, long long, int) {}
} // namespace plotshow::platform
