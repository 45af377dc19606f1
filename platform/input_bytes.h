// The keyboard's bytes of standard input: what line input (scanf, gets,
// getchar, cin) has not taken. Line input takes whole lines, its end
// included, and the keyboard has the bytes after them, in order.
#pragma once

#include <cstddef>

namespace plotshow::platform {

// What take_input_byte gives besides a byte 0..255.
inline constexpr int input_ended = -1;       // end of input, or an error
inline constexpr int no_byte_in_time = -2;   // none came within the wait
inline constexpr int input_interrupted = -3; // a signal interrupted the wait

// Bytes read from the descriptor for the keyboard and not yet taken.
std::size_t buffered_input_bytes();

// One byte, waiting at most wait_ms milliseconds for it (a negative wait:
// as long as it takes, also when the descriptor is non-blocking).
int take_input_byte(int wait_ms);

// Puts a byte just taken back in front of the input.
void untake_input_byte(int byte);

// True when a byte (or the end of input) can be taken without waiting.
bool input_byte_ready();

// Forgets the bytes read ahead, line input's and the keyboard's, and the
// end of input (tests that swap standard input).
void forget_input_bytes();

} // namespace plotshow::platform
