// The text console's record: the cursor and the colours that the conio
// calls keep, and the writing of text and escape sequences to standard
// output through its FILE, so they stay in order with printf.
#pragma once

#include <string_view>

namespace plotshow::legacy {

inline constexpr int console_columns = 80;
inline constexpr int console_rows = 25;
inline constexpr unsigned char normal_attribute = 0x07; // light grey on black

struct TextConsole {
    int x = 1; // column, 1..console_columns
    int y = 1; // row, 1..console_rows
    unsigned char attribute = normal_attribute;
    unsigned char mode = 3; // C80
    unsigned char previous_mode = 3;
};

// The console of the program (the old machines had one screen).
TextConsole& text_console();

// True when standard output is a terminal that takes escape sequences.
bool console_is_terminal();

// Writes text in the attribute in force and moves the cursor over it.
void console_write(TextConsole& console, std::string_view text);

// Clears the screen in the background colour, cursor home.
void console_clear(TextConsole& console);

} // namespace plotshow::legacy
