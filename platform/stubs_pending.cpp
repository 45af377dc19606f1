// Placeholders for primitives still being written; each is replaced by its
// own file and removed from here.
#include "bars.h"
#include "console.h"
#include "devices.h"
#include "ellipses.h"
#include "flood.h"
#include "lines.h"
#include "polygons.h"
#include "text.h"

namespace plotshow::platform {

// The drawing calls from here to fill_polygon leave the screen and the state untouched, and never
// read their point arrays.
void draw_line(GraphicsState&, long long, long long, long long, long long) {}
void draw_rectangle(GraphicsState&, long long, long long, long long, long long) {}
void draw_polyline(GraphicsState&, int, const int*) {}
void fill_bar(GraphicsState&, long long, long long, long long, long long) {}
void draw_bar3d(GraphicsState&, long long, long long, long long, long long, long long, bool) {}
void fill_polygon(GraphicsState&, int, const int*) {}
// The radius comes back unscaled, so 50 across is also 50 down.
long long vertical_radius(const GraphicsState&, long long r) { return r; }
void draw_elliptic_arc(GraphicsState&, long long, long long, long long, long long, long long, long long) {}
void fill_ellipse(GraphicsState&, long long, long long, long long, long long) {}
void fill_sector(GraphicsState&, long long, long long, long long, long long, long long, long long) {}
void flood_fill(GraphicsState&, long long, long long, int) {}
// Stores whatever it is given and returns 0 for every input; only the size has an effect here,
// through text_height.
int set_text_style(GraphicsState& s, int font, int direction, int size)
{
    s.text.font = font;
    s.text.direction = direction;
    s.text.size = size;
    return 0;
}
int text_height(const GraphicsState& s, const char*) { return 8 * s.text.size; }
// Every string measures 0 wide, so a caller that advances by this width stays where it is.
int text_width(const GraphicsState&, const char*) { return 0; }
void draw_text(GraphicsState&, long long, long long, const char*) {}
int open_device(GraphicsState&) { return 0; }
// Returns at once instead of waiting for a key.
int console_getch(GraphicsState&) { return -1; }
// Stays 0, so a loop that waits for a nonzero result does not end.
int console_kbhit(GraphicsState&) { return 0; }

} // namespace plotshow::platform
