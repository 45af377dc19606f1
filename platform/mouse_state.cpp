#include "mouse_state.h"

#include "devices.h"
#include "graphics_state.h"

using namespace plotshow::platform;

extern "C" int plotshow_mouse_state(int* x, int* y, int* buttons)
{
    GraphicsState& s = state();
    MouseState m;
    if (!s.open || !s.device || !s.device->mouse(s, m))
        return 0;
    if (x != nullptr)
        *x = m.x;
    if (y != nullptr)
        *y = m.y;
    if (buttons != nullptr)
        *buttons = m.buttons;
    return 1;
}
