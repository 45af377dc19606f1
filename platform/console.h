// Console keys: from the device's window when it has one, else from
// standard input (the terminal in raw no-echo mode, or the bytes of a file
// or pipe), decoded into the keys of the old machines.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

// The key that kbhit offers at end of input, once a quiet stretch of the
// clock has passed: Escape, which ends most waiting loops.
inline constexpr int end_of_input_key = 27;
// How long kbhit reports no key at end of input before it offers that key.
inline constexpr unsigned quiet_stretch_ms = 2000;
// getch calls after the end of input that may still write a snapshot;
// later ones write none (the last picture is written at the end).
inline constexpr unsigned snapshots_after_end_of_input = 100;

// One key, waiting for it; -1 at end of input, or the offered key.
int console_getch(GraphicsState& s);

// Non-zero when a key is waiting; never blocks.
int console_kbhit(GraphicsState& s);

// False once getch at end of input has taken enough snapshots.
bool console_may_snapshot(GraphicsState& s);

// Forgets the keys decoded ahead and the end of input, with the bytes that
// line input and the keyboard hold (tests that swap standard input).
void console_forget_input(GraphicsState& s);

} // namespace plotshow::platform
