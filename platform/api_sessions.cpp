// Choosing and closing the windows of the calling thread: each window is a
// session of its own, and its id is the session's number.

#include <graphics.h>

#include <exception>

#include "api_support.h"
#include "internal/failed_calls.h"
#include "sessions.h"
#include "trace.h"

using namespace plotshow::platform;

extern "C" void setcurrentwindow(int window)
try {
    TraceLine trace("setcurrentwindow");
    trace.arg(window);
    GraphicsState* chosen = thread_session(window);
    if (chosen == nullptr) {
        state().result = grError;
        return;
    }
    make_current(*chosen);
} catch (const std::exception&) {
    failed_call();
}

extern "C" int getcurrentwindow(void)
try {
    TraceLine trace("getcurrentwindow");
    const int v = state().number;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" void plotshow_closegraph_window(int window)
try {
    // Every window traces as closegraph with no argument, whichever form
    // asked for it.
    TraceLine trace("closegraph");
    if (window == ALL_WINDOWS) {
        close_thread_sessions();
        return;
    }
    trace.arg(window);
    GraphicsState* chosen = window == CURRENT_WINDOW ? &state() : thread_session(window);
    if (chosen == nullptr) {
        state().result = grError;
        return;
    }
    close_thread_session(*chosen);
} catch (const std::exception&) {
    failed_call();
}
