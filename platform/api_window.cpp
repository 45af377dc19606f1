// The window dialect's screens: initwindow opens a screen of any size with
// RGB pixels, getmaxwidth and getmaxheight give the desktop's size,
// setwindowtitle names the window and plotshow_window_place tells where a
// window is.

#include <graphics.h>

#include <exception>
#include <new>
#include <string>

#include "api_support.h"
#include "animation.h"
#include "desktop_queries.h"
#include "devices.h"
#include "graphics_state.h"
#include "internal/failed_calls.h"
#include "pages.h"
#include "sessions.h"
#include "trace.h"

using namespace plotshow::platform;

namespace {

constexpr int largest_window_side = 4096;

char window_mode_name[] = "initwindow";

// The mode an initwindow screen reports: the VGA driver's colours and
// palette, the screen's own size, square pixels.
ModeInfo window_mode_of(int width, int height)
{
    ModeInfo m = default_mode();
    m.width = width;
    m.height = height;
    m.aspect_x = 10000;
    m.name = window_mode_name;
    return m;
}

} // namespace

extern "C" int initwindow(int width, int height, const char* title, int left, int top, int dbflag, int closeflag)
try {
    TraceLine trace("initwindow");
    trace.arg(width).arg(height).arg_string(title).arg(left).arg(top).arg(dbflag).arg(closeflag);
    if (width < 1 || height < 1 || width > largest_window_side || height > largest_window_side) {
        state().result = grError;
        trace.result(-1);
        return -1;
    }
    // A window already open stays, and the new one gets a session of its
    // own; otherwise the thread's closed session opens again.
    GraphicsState& before = state();
    const bool another = before.open;
    GraphicsState& s = another ? add_thread_session() : before;
    // A window that cannot open leaves the thread on the window it was
    // drawing on.
    const auto fail = [&](int code) {
        if (another) {
            // Closed first, so a registry that finds no memory to forget
            // it keeps it closed, and the thread goes back regardless.
            try {
                close_thread_session(s);
            } catch (const std::bad_alloc&) {
            }
            make_current(before);
        }
        before.result = code;
        trace.result(-1);
        return -1;
    };
    if (!s.graph_buffer.take(s.graph_buffer_size))
        return fail(grNoLoadMem);
    s.window_mode = window_mode_of(width, height);
    s.mode = &s.window_mode;
    s.rgb_pixels = true;
    try {
        s.window_title = title != nullptr ? title : "";
    } catch (const std::bad_alloc&) {
        close_session(s);
        return fail(grNoLoadMem);
    }
    s.window_left = left;
    s.window_top = top;
    if (!set_screen_size(s, width, height)) {
        close_session(s);
        return fail(grNoLoadMem);
    }
    reset_drawing_state(s);
    // Double buffering: drawing goes to page 1 while page 0 is shown, until
    // the program swaps them.
    if (dbflag != 0)
        select_active_page(s, 1);
    const int opened = open_screen_device(s);
    if (opened != grOk) {
        s.device.reset();
        close_session(s);
        return fail(opened);
    }
    s.open = true;
    s.result = grOk;
    register_exit_hook(s);
    load_mouse_script_once(s);
    s.animation = animation_from_environment();
    trace.result(s.number);
    return s.number;
} catch (const std::exception&) {
    return failed_call(-1);
}

extern "C" int getmaxwidth(void)
try {
    TraceLine trace("getmaxwidth");
    const int v = desktop_size(state()).width;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" int getmaxheight(void)
try {
    TraceLine trace("getmaxheight");
    const int v = desktop_size(state()).height;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" void setwindowtitle(const char* title)
try {
    TraceLine trace("setwindowtitle");
    trace.arg_string(title);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    s.window_title = title != nullptr ? title : "";
    if (s.device)
        s.device->retitle(s);
} catch (const std::exception&) {
    failed_call();
}

extern "C" int plotshow_window_place(int window, int* left, int* top, int* width, int* height, const char** title)
try {
    TraceLine trace("plotshow_window_place");
    trace.arg(window);
    const GraphicsState* s = window == CURRENT_WINDOW ? &state() : thread_session(window);
    if (s == nullptr || !s->open) {
        trace.result(0);
        return 0;
    }
    // An initwindow screen is where it asked to be; the screens of
    // initgraph open centred on the desktop.
    int x = s->window_left;
    int y = s->window_top;
    if (!s->rgb_pixels) {
        int desktop_width = 0;
        int desktop_height = 0;
        plotshow_desktop_size(&desktop_width, &desktop_height);
        x = (desktop_width - s->screen_width()) / 2;
        y = (desktop_height - s->screen_height()) / 2;
    }
    if (left != nullptr)
        *left = x;
    if (top != nullptr)
        *top = y;
    if (width != nullptr)
        *width = s->screen_width();
    if (height != nullptr)
        *height = s->screen_height();
    if (title != nullptr)
        *title = window_title_for(*s);
    trace.result(1);
    return 1;
} catch (const std::exception&) {
    return failed_call(0);
}
