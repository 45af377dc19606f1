// Placeholder until text has its own files.
#include "text.h"

namespace plotshow::platform {
// Takes any values as they come and returns 0; the size stored here is what text_height multiplies
// by 8, so size 2 measures 16.
int set_text_style(GraphicsState& s, int font, int direction, int size)
{
    s.text.font = font;
    s.text.direction = direction;
    s.text.size = size;
    return 0;
}
int text_height(const GraphicsState& s, const char*) { return 8 * s.text.size; }
int text_width(const GraphicsState&, const char*) { return 0; }
void draw_text(GraphicsState&, long long, long long, const char*) {}
} // namespace plotshow::platform
