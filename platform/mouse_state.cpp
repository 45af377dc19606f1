/*
 * Answers the old mouse service's questions from the shared graphics state, giving 0 unless
 * graphics are open with a device. The position query asks the device first and falls back on the
 * scripted mouse.
 */
#include "mouse_state.h"

#include <exception>

#include "devices.h"
#include "graphics_state.h"
#include "headless_clock.h"
#include "internal/failed_calls.h"
#include "mouse_clicks.h"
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
    // Outputs are written only past the last return of 0, and a null pointer skips just its own
    // value.
    if (x != nullptr)
        *x = m.x;
    if (y != nullptr)
        *y = m.y;
    if (buttons != nullptr)
        *buttons = m.buttons;
    return 1;
} catch (const std::exception&) {
    // C callers cannot catch a C++ exception, so a std::exception ends here.
    return failed_call(0);
}

extern "C" int plotshow_mouse_button_count(int button, int releases, int* count, int* x, int* y)
{
    GraphicsState& s = state();
    if (!s.open || !s.device)
        return 0;
    refresh_device(s);
    deliver_scripted_mouse(s);
    MouseClicks* clicks = session_mouse_clicks(s);
    int n = 0;
    int at_x = 0;
    int at_y = 0;
    // A null clicks stops the test before the call; any non-zero releases, such as 2, asks for
    // releases.
    if (clicks == nullptr || !clicks->take_button_count(button, releases != 0, n, at_x, at_y))
        return 0;
    if (count != nullptr)
        *count = n;
    if (x != nullptr)
        *x = at_x;
    if (y != nullptr)
        *y = at_y;
    return 1;
}

extern "C" void plotshow_mouse_poll_step(void) { advance_clock_on_poll(state()); }
