// The desktop's key state and size, for the companions that offer the
// desktop's own calls (GetAsyncKeyState, GetSystemMetrics). Not part of
// graphics.h.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The size of a desktop when no window shows one: a run without a window.
#define PLOTSHOW_DEFAULT_DESKTOP_WIDTH 1920
#define PLOTSHOW_DEFAULT_DESKTOP_HEIGHT 1080

// The key state of a desktop key code (VK_ numbers): bit 0x8000 while the
// key is held, bit 1 when it was pressed since the last call for that
// code. Without a window no key is ever held (0), except the mouse
// buttons of a mouse script (GRAPHICS_EVENTS). Every call is a poll of
// input, which steps the program's clock.
int plotshow_key_state(int virtual_key);

// Fills the desktop's size in pixels: that of the display the window is
// on, else the default above. Null pointers are skipped.
void plotshow_desktop_size(int* width, int* height);

#ifdef __cplusplus
}
#endif
