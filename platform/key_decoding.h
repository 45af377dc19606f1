// Keys as the old machines gave them, from the bytes of standard input:
// Enter 13 (a line feed too; CR LF is one Enter), Backspace 8 (DEL too),
// and the 0 then scan code of the keys without a character code, from the
// terminal's escape sequences for them.
#pragma once

#include "console_input.h"

namespace plotshow::platform {

// Longest escape sequence looked at; a longer one is dropped.
inline constexpr int max_sequence_length = 16;

// How long a terminal is given for the rest of an escape sequence after
// its Escape; a lone Escape is known as such once it has passed.
inline constexpr int terminal_sequence_wait_ms = 100;

// Decodes the key that starts with first (a byte just taken) into keys,
// taking the bytes of an escape sequence, each waited for at most
// follow_wait_ms (0: only what is there already).
void decode_key(int first, int follow_wait_ms, PendingKeys& keys);

} // namespace plotshow::platform
