// Device choice: GRAPHICS_DEVICE names the device; unset or empty means a
// window when one can be opened, PNG snapshots otherwise. The window
// library is loaded only on the way to a window.
#include "devices.h"

#include <graphics.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "end_signals.h"
#include "mouse_script.h"
#ifdef PLOTSHOW_HAVE_SDL2
#include "window_library.h"
#endif

namespace plotshow::platform {

void Device::wait(const GraphicsState& s, unsigned milliseconds)
{
    refresh(s);
    sleep_unless_asked_to_end(milliseconds);
}

void refresh_device(GraphicsState& s)
{
    if (s.device)
        s.device->refresh(s);
    deliver_scripted_mouse(s);
}

int open_device(GraphicsState& s)
{
    const char* name = std::getenv("GRAPHICS_DEVICE");
    const bool automatic = name == nullptr || *name == '\0';

#ifdef __EMSCRIPTEN__
    // In the browser the page's canvas is the screen; there are no files
    // to write snapshots to.
    if (automatic || std::strcmp(name, "web") == 0 || std::strcmp(name, "window") == 0) {
        s.device = make_web_device(s);
        return grOk;
    }
    if (std::strcmp(name, "null") == 0) {
        s.device = make_null_device();
        return grOk;
    }
    std::fprintf(stderr, "graphics: unknown GRAPHICS_DEVICE \"%s\" (use web or null)\n", name);
    return grNotDetected;
#else
    if (automatic || std::strcmp(name, "window") == 0) {
#ifdef PLOTSHOW_HAVE_SDL2
        // Without a display named no window can open: the choice is made
        // without loading the window library.
        std::string why = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        if (window_display_named() && load_window_library(why)) {
            s.device = open_window_device(s, why);
            if (s.device)
                return grOk;
        }
        if (!automatic) {
            std::fprintf(stderr, "graphics: cannot open a window: %s\n", why.c_str());
            return grNotDetected;
        }
#else
        if (!automatic) {
            std::fprintf(stderr, "graphics: cannot open a window: this build has no window support\n");
            return grNotDetected;
        }
#endif
        s.device = make_png_device(s);
        return grOk;
    }
    if (std::strcmp(name, "png") == 0) {
        s.device = make_png_device(s);
        return grOk;
    }
    if (std::strcmp(name, "null") == 0) {
        s.device = make_null_device();
        return grOk;
    }
    std::fprintf(stderr, "graphics: unknown GRAPHICS_DEVICE \"%s\" (use png, null or window)\n", name);
    return grNotDetected;
#endif
}

DesktopSize desktop_size(GraphicsState& s)
{
    // Asked once: the width and the height a program reads belong to the
    // same answer, and no later call opens the display again.
    if (s.desktop_width > 0 && s.desktop_height > 0)
        return DesktopSize{s.desktop_width, s.desktop_height};
    DesktopSize size;
#ifdef PLOTSHOW_HAVE_SDL2
    // Only where a window would open: the window device asked for, or
    // chosen by default.
    const char* name = std::getenv("GRAPHICS_DEVICE");
    if (name == nullptr || *name == '\0' || std::strcmp(name, "window") == 0) {
        DesktopSize found;
        std::string why;
        if (window_display_named() && load_window_library(why) && window_desktop_size(found))
            size = found;
    }
#endif
    s.desktop_width = size.width;
    s.desktop_height = size.height;
    return size;
}

} // namespace plotshow::platform
