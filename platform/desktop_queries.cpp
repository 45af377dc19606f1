/*
 * Answers polls about a key or mouse button and about the desktop's size from the calling thread's
 * session, asking its device when there is one and falling back to fixed values otherwise.
 */
#include "desktop_queries.h"

#include <algorithm>
#include <exception>

#include "devices.h"
#include "graphics_state.h"
#include "headless_clock.h"
#include "internal/failed_calls.h"
#include "sessions.h"

using namespace plotshow::platform;

extern "C" int plotshow_key_state(int virtual_key)
try {
    const CallRunningHandlers handlers;
    GraphicsState& s = state();
    int v = 0;
    refresh_device(s);
    // A mouse handler may have closed graphics during the refresh.
    if (s.device && s.device->mouse_clicks() == nullptr && s.mouse_script.active()) {
        // Without a window, the mouse buttons are the scripted ones.
        v = std::max(s.mouse_script.button_state(virtual_key), 0);
    } else if (s.device) {
        v = s.device->key_state(s, virtual_key);
    }
    // Comes after v is settled, so moving the clock cannot alter this answer, and runs even when
    // no device is left.
    advance_clock_on_poll(s);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" void plotshow_desktop_size(int* width, int* height)
try {
    GraphicsState& s = state();
    // These sizes stand when the session has no device; either pointer may be null.
    int w = PLOTSHOW_DEFAULT_DESKTOP_WIDTH;
    int h = PLOTSHOW_DEFAULT_DESKTOP_HEIGHT;
    if (s.device)
        s.device->desktop_size(w, h);
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
} catch (const std::exception&) {
    failed_call();
}
