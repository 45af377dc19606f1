// Noticing that the window's X display has gone away (its server ended or
// the connection broke). The X library's own reaction ends the program
// from inside a window call, and the exit hooks that then close the window
// wait for a server that is gone; the watch ends the program promptly
// instead.
#pragma once

struct _XDisplay;

namespace plotshow::platform {

// While one exists, a broken connection to the X display calls
// window_display_lost(). Destroying it brings back the handler that was
// in force before.
class DisplayWatch {
public:
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

private:
    int (*previous_)(_XDisplay*);
};

// Puts a handler of the X library's errors in force for the rest of the
// process, given that library's XSetErrorHandler: it passes over the one
// harmless error a window closed by a mouse handler can cause, and hands
// every other error to the handler that was in force before.
void pass_over_wakeups_of_closed_windows(void* set_error_handler);

// Ends the program after its display went away: status 1 and one line on
// standard error. Defined by the window device.
[[noreturn]] void window_display_lost();

} // namespace plotshow::platform
