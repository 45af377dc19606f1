// The public mouse functions of the window dialect: the clicks queued per
// kind, the pointer, and the handlers. They work on every open screen; a
// run without a window has the clicks of its mouse script (GRAPHICS_EVENTS)
// or none, its pointer resting at the documented place (0, 0) until an
// event moves it. Every poll steps the program's clock, so a loop that
// waits for a click ends headless.

#include <graphics.h>

#include <exception>

#include "devices.h"
#include "graphics_state.h"
#include "headless_clock.h"
#include "internal/failed_calls.h"
#include "mouse_clicks.h"
#include "mouse_script.h"
#include "sessions.h"
#include "trace.h"

using namespace plotshow::platform;

namespace {

// The device's mouse events after taking the window's events (and showing
// what changed); null without a mouse, or when a mouse handler closed
// graphics meanwhile.
MouseClicks* polled_clicks(GraphicsState& s)
{
    refresh_device(s);
    return session_mouse_clicks(s);
}

// The kind's index, or -1 with grError for a number that is no mouse kind.
int checked_kind(GraphicsState& s, int kind)
{
    const int k = mouse_kind_index(kind);
    if (k < 0)
        s.result = grError;
    return k;
}

// The pointer in screen pixels; (0, 0) without a mouse.
MouseState pointer(GraphicsState& s)
{
    MouseState m;
    refresh_device(s);
    if (s.device && !s.device->mouse(s, m)) {
        m = MouseState{};
        if (s.mouse_script.active())
            s.mouse_script.pointer(m);
    }
    advance_clock_on_poll(s);
    return m;
}

} // namespace

extern "C" int ismouseclick(int kind)
try {
    TraceLine trace("ismouseclick");
    trace.arg(kind);
    const CallRunningHandlers handlers;
    GraphicsState& s = state();
    const int k = checked_kind(s, kind);
    MouseClicks* clicks = polled_clicks(s);
    advance_clock_on_poll(s);
    const int v = k >= 0 && clicks != nullptr && clicks->waiting(k) ? 1 : 0;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" void plotshow_getmouseclick(int kind, int* x, int* y)
try {
    TraceLine trace("getmouseclick");
    trace.arg(kind);
    const CallRunningHandlers handlers;
    GraphicsState& s = state();
    const int k = checked_kind(s, kind);
    MouseClicks* clicks = polled_clicks(s);
    advance_clock_on_poll(s);
    int at_x = -1;
    int at_y = -1;
    if (k >= 0 && clicks != nullptr)
        clicks->take(k, at_x, at_y);
    if (x != nullptr)
        *x = at_x;
    if (y != nullptr)
        *y = at_y;
    trace.result_record({at_x, at_y});
} catch (const std::exception&) {
    failed_call();
}

extern "C" void clearmouseclick(int kind)
try {
    TraceLine trace("clearmouseclick");
    trace.arg(kind);
    const CallRunningHandlers handlers;
    GraphicsState& s = state();
    const int k = checked_kind(s, kind);
    // The events still waiting in the window are taken first, so that
    // every click made before this call is forgotten.
    MouseClicks* clicks = polled_clicks(s);
    if (k >= 0 && clicks != nullptr)
        clicks->clear(k);
} catch (const std::exception&) {
    failed_call();
}

extern "C" int mousex(void)
try {
    TraceLine trace("mousex");
    const CallRunningHandlers handlers;
    const int v = pointer(state()).x;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" int mousey(void)
try {
    TraceLine trace("mousey");
    const CallRunningHandlers handlers;
    const int v = pointer(state()).y;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" void registermousehandler(int kind, void (*handler)(int x, int y))
try {
    TraceLine trace("registermousehandler");
    trace.arg(kind).arg(handler != nullptr ? 1 : 0);
    GraphicsState& s = state();
    const int k = checked_kind(s, kind);
    if (k < 0)
        return;
    if (MouseClicks* clicks = session_mouse_clicks(s))
        clicks->set_handler(k, handler);
} catch (const std::exception&) {
    failed_call();
}
