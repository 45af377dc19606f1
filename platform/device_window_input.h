// What the window dialect reads from a window: the mouse events queued per
// kind (with the program's handlers), and the desktop's key codes with
// "held" and "pressed since the last question". Fed with the window's SDL
// events; built only with the window device.
#pragma once

#include <SDL.h>

#include <array>

#include "mouse_clicks.h"

namespace plotshow::platform {

// The sizes that map a window position to a screen pixel: the window shows
// the screen stretched over its whole area.
struct WindowMapping {
    int window_width = 0;
    int window_height = 0;
    int screen_width = 0;
    int screen_height = 0;
};

// A window coordinate as a screen coordinate: by the ratio of the sizes,
// rounded down and kept on the screen.
int window_to_screen(int at, int window_size, int screen_size);

class WindowInput {
public:
    // Records a mouse or key event; a mouse event of a kind with a handler
    // calls it, after queueing the event. Other events are ignored.
    void handle(const SDL_Event& event, const WindowMapping& mapping);

    // GetAsyncKeyState's answer for a desktop key code: 0x8000 while held
    // (from the keyboard state and the buttons held, SDL_BUTTON masks), 1
    // when pressed since the last question about that code, which this
    // question forgets. 0 for a code no key gives.
    int key_state(int virtual_key, const Uint8* keyboard, int keyboard_size, Uint32 buttons);

    MouseClicks& clicks() { return clicks_; }

private:
    void mouse_event(int kind_index, int window_x, int window_y, const WindowMapping& mapping);

    MouseClicks clicks_;
    std::array<bool, 256> pressed_{};
};

} // namespace plotshow::platform
