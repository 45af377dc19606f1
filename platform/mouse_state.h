// The mouse of the device in use, for the companions that offer the old
// mouse service. Not part of graphics.h.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Fills the pointer position (screen pixels) and the buttons held (bit 0
// left, bit 1 right, bit 2 middle) and returns 1 when the device has a
// mouse; returns 0 and leaves them untouched otherwise.
int plotshow_mouse_state(int* x, int* y, int* buttons);

// The presses (releases non-zero: the releases) of button 0 (left), 1
// (right) or 2 (middle) since the last question, and the pointer at the
// last of them; returns 1 when the device has a mouse and the button
// exists, 0 and leaves them untouched otherwise.
int plotshow_mouse_button_count(int button, int releases, int* count, int* x, int* y);

// One poll of the old mouse service: steps the program's clock as the
// other mouse polls do.
void plotshow_mouse_poll_step(void);

#ifdef __cplusplus
}
#endif
