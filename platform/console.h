// Console keys: from the device's window when it has one, else from the
// terminal in raw no-echo mode, else one byte from standard input.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

// One key, waiting for it; -1 at end of input.
int console_getch(GraphicsState& s);

// Non-zero when a key is waiting; never blocks.
int console_kbhit(GraphicsState& s);

} // namespace plotshow::platform
