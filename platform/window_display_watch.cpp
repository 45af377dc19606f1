#include "window_display_watch.h"

#include <X11/Xlib.h>

#include "window_library.h"

namespace plotshow::platform {
namespace {

// The X library calls this when the connection breaks; it must not return.
int connection_broken(Display*)
{
    window_display_lost();
}

} // namespace

DisplayWatch::DisplayWatch() : previous_(XSetIOErrorHandler(connection_broken)) {}

DisplayWatch::~DisplayWatch()
{
    XSetIOErrorHandler(previous_);
}

} // namespace plotshow::platform
