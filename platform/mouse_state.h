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

#ifdef __cplusplus
}
#endif
