// Output devices: where the framebuffer goes (PNG snapshots, a window, or
// nowhere), chosen by initgraph from GRAPHICS_DEVICE.
#pragma once

#include <memory>
#include <string>

#include "graphics_state.h"
#include "mouse_clicks.h"

namespace plotshow::platform {

// The pointer in screen pixels and the buttons held (bit 0 left, bit 1
// right, bit 2 middle).
struct MouseState {
    int x = 0;
    int y = 0;
    int buttons = 0;
};

// Base of the devices. One per open graphics session, owned by the state.
class Device {
public:
    virtual ~Device() = default;
    // A key is about to be read: snapshot or redraw.
    virtual void before_key(const GraphicsState& s) = 0;
    // kbhit or delay: a window redraws, others do nothing.
    virtual void refresh(const GraphicsState& s) = 0;
    // delay: the time passes (a window stays live meanwhile).
    virtual void wait(const GraphicsState& s, unsigned milliseconds);
    // closegraph: last snapshot, window closed.
    virtual void close(const GraphicsState& s) = 0;
    // restorecrtmode: the program goes back to the text console. By
    // default the device shows the screen as it stands, as before a key
    // (a snapshot of what is pending); a window hides itself.
    virtual void leave_graphics(const GraphicsState& s) { before_key(s); }
    // setgraphmode: graphics again, possibly at another size; a window
    // shows itself again at the new size.
    virtual void enter_graphics(const GraphicsState&) {}
    // setwindowtitle: a window shows the state's new title.
    virtual void retitle(const GraphicsState&) {}
    // Keys from the device itself (a window); false when keys come from the
    // console.
    virtual bool has_keys() const { return false; }
    // One key from the device, waiting for it (only when has_keys).
    virtual int read_key(const GraphicsState&) { return -1; }
    // True when the device holds a key (only when has_keys); never blocks.
    virtual bool key_waiting(const GraphicsState&) { return false; }
    // The mouse, when the device has one (a window); never blocks.
    virtual bool mouse(const GraphicsState&, MouseState&) { return false; }
    // The mouse events kept for the window dialect (a window), as far as
    // the last refresh took them; null for a device without a mouse.
    virtual MouseClicks* mouse_clicks() { return nullptr; }
    // The desktop's key state for a desktop key code: 0x8000 while held, 1
    // when pressed since the last question (a window); 0 otherwise. Never
    // blocks.
    virtual int key_state(const GraphicsState&, int /*virtual_key*/) { return 0; }
    // The size of the desktop the device shows on; false when it has none.
    virtual bool desktop_size(int& /*width*/, int& /*height*/) { return false; }
};

// The desktop's size in pixels: a window's display when a window would
// open and a display is there, else 1920 x 1080; found at the first call
// and kept in the state for the rest of the program.
struct DesktopSize {
    int width = 1920;
    int height = 1080;
};
DesktopSize desktop_size(GraphicsState& s);

// The device takes the events waiting and shows what changed; without a
// window, the scripted mouse events now due are delivered.
void refresh_device(GraphicsState& s);

// Opens the device that the environment asks for into s.device; returns
// grOk or grNotDetected (with one line on standard error saying why).
int open_device(GraphicsState& s);

// ---- The devices -------------------------------------------------------

// Draws in memory only.
std::unique_ptr<Device> make_null_device();

// Writes a PNG snapshot of each new screen into GRAPHICS_OUTPUT.
std::unique_ptr<Device> make_png_device(const GraphicsState& s);

#ifdef __EMSCRIPTEN__
// Shows the screen on the page's canvas, with the page's keys and mouse
// (the browser build).
std::unique_ptr<Device> make_web_device(const GraphicsState& s);
#endif

#ifdef PLOTSHOW_HAVE_SDL2
// Opens a window for the state's mode; null, with the reason in why, when
// no display can be opened.
std::unique_ptr<Device> open_window_device(const GraphicsState& s, std::string& why);

// The size of the desktop a window would open on; false when no display
// can be opened.
bool window_desktop_size(DesktopSize& size);
#endif

} // namespace plotshow::platform
