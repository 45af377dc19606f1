#include "window_display_watch.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>

#include "window_library.h"

namespace plotshow::platform {
namespace {

// The X library calls this when the connection breaks; it must not return.
int connection_broken(Display*)
{
    window_display_lost();
}

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// The handler in force before ours: the X library keeps one per process.
std::atomic<ErrorHandler> earlier_error_handler{nullptr};

// SDL wakes a thread waiting for events by sending an event to one of its
// windows over a second connection. When a mouse handler has just closed
// that window, the server may meet the event after the window is gone and
// answer BadWindow, for which the X library's own handler would end the
// program (at the latest when SDL closes that connection). The event only
// woke a wait, so the error is passed over.
int pass_over_closed_window_wakeup(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    const ErrorHandler earlier = earlier_error_handler.load();
    return earlier != nullptr ? earlier(display, error) : 0;
}

} // namespace

void pass_over_wakeups_of_closed_windows(void* set_error_handler)
{
    const auto set = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(set_error_handler);
    earlier_error_handler.store(set(pass_over_closed_window_wakeup));
}

DisplayWatch::DisplayWatch() : previous_(XSetIOErrorHandler(connection_broken)) {}

DisplayWatch::~DisplayWatch()
{
    XSetIOErrorHandler(previous_);
}

} // namespace plotshow::platform
