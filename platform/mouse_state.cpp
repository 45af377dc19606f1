#include "mouse_state.h"

#include <exception>

#include "devices.h"
#include "graphics_state.h"
#include "internal/failed_calls.h"
#include "mouse_script.h"
#include "sessions.h"

using namespace plotshow::platform;

extern "C" int plotshow_mouse_state(int* x, int* y, int* buttons)
try {
    const CallRunningHandlers handlers;
    GraphicsState& s = state();
    MouseState m;
    if (!s.open || !s.device)
        return 0;
    if (!s.device->mouse(s, m)) {
        // Without a window, the scripted mouse if there is one.
        deliver_scripted_mouse(s);
        if (!s.mouse_script.active())
            return 0;
        s.mouse_script.pointer(m);
    }
    if (x != nullptr)
        *x = m.x;
    if (y != nullptr)
        *y = m.y;
    if (buttons != nullptr)
        *buttons = m.buttons;
    return 1;
} catch (const std::exception&) {
    return failed_call(0);
}
