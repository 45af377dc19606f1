#include "pages.h"

#include <utility>

namespace plotshow::platform {

int page_count(const ModeInfo& mode)
{
    const bool low_resolution_16_colours = mode.width == 640 && mode.height == 200 && mode.colors == 16;
    return low_resolution_16_colours ? 4 : 2;
}

void select_active_page(GraphicsState& s, int p)
{
    if (p == s.active_page)
        return;
    // The active page goes back to its slot, and page p comes out of its
    // own: two moves of the pixel storage, not copies.
    // Both kinds of storage move; the kind not in use is empty throughout.
    const auto active = static_cast<std::size_t>(s.active_page);
    const auto chosen = static_cast<std::size_t>(p);
    std::swap(s.screen, s.pages[active]);
    std::swap(s.screen, s.pages[chosen]);
    if (s.rgb_pages.size() == s.pages.size()) {
        std::swap(s.rgb_screen, s.rgb_pages[active]);
        std::swap(s.rgb_screen, s.rgb_pages[chosen]);
    }
    s.active_page = p;
}

const Framebuffer& page_storage(const GraphicsState& s, int p)
{
    return p == s.active_page ? s.screen : s.pages[static_cast<std::size_t>(p)];
}

const RgbFramebuffer& rgb_page_storage(const GraphicsState& s, int p)
{
    return p == s.active_page ? s.rgb_screen : s.rgb_pages[static_cast<std::size_t>(p)];
}

} // namespace plotshow::platform
