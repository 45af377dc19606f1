#include "screen_view.h"

namespace plotshow::platform {

const Framebuffer& shown_screen(const GraphicsState& s) { return s.screen; }

ShownColours shown_colours(const GraphicsState& s)
{
    ShownColours c;
    c.count = s.mode->colors;
    for (int i = 0; i < c.count; ++i)
        c.rgb[static_cast<std::size_t>(i)] = shown_rgb(s.palette, *s.mode, i);
    return c;
}

} // namespace plotshow::platform
