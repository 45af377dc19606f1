#include "screen_view.h"

#include "pages.h"

namespace plotshow::platform {

const Framebuffer& shown_screen(const GraphicsState& s)
{
    // Before initgraph (and after closegraph) there are no pages to choose
    // from; the empty screen is what there is to show.
    if (s.visual_page < 0 || static_cast<std::size_t>(s.visual_page) >= s.pages.size())
        return s.screen;
    return page_storage(s, s.visual_page);
}

ShownColours shown_colours(const GraphicsState& s)
{
    ShownColours c;
    c.count = s.mode->colors;
    for (int i = 0; i < c.count; ++i)
        c.rgb[static_cast<std::size_t>(i)] = shown_rgb(s.palette, *s.mode, i);
    return c;
}

bool shows_rgb(const GraphicsState& s) { return s.rgb_pixels; }

const RgbFramebuffer& shown_rgb_screen(const GraphicsState& s)
{
    if (s.visual_page < 0 || static_cast<std::size_t>(s.visual_page) >= s.rgb_pages.size())
        return s.rgb_screen;
    return rgb_page_storage(s, s.visual_page);
}

int shown_width(const GraphicsState& s) { return shows_rgb(s) ? shown_rgb_screen(s).width : shown_screen(s).width; }

int shown_height(const GraphicsState& s)
{
    return shows_rgb(s) ? shown_rgb_screen(s).height : shown_screen(s).height;
}

} // namespace plotshow::platform
