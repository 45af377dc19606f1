// Screen pages: how many a mode has, and which one drawing goes to. The
// active page lives in GraphicsState::screen, where every primitive
// draws; choosing another swaps page storage, so drawing costs the same
// whichever page is active.
#pragma once

#include "graphics_state.h"
#include "modes.h"

namespace plotshow::platform {

// Pages of a mode: 4 for the 640 x 200 16-colour modes (as the old
// adapters had the memory for), 2 for every other mode.
int page_count(const ModeInfo& mode);

// Makes page p (0 <= p < pages.size()) the one drawing goes to.
void select_active_page(GraphicsState& s, int p);

// The storage of page p, wherever it is kept.
const Framebuffer& page_storage(const GraphicsState& s, int p);

// The storage of page p of a screen with RGB pixels.
const RgbFramebuffer& rgb_page_storage(const GraphicsState& s, int p);

} // namespace plotshow::platform
