// Standard input through stdio in the browser build, where it is the lines
// typed into the page's console (web/library_plotshow.js). kbhit must know
// whether stdio already holds bytes; the browser's C library keeps them
// between the read position and the read end at the head of its FILE.
#include "input_bytes.h"

#include <cstdio>
#include <stdio_ext.h>

extern "C" {
// Bytes typed into the page and not yet read; with a wait (a negative
// one: as long as it takes) the browser runs until a line comes or the
// time is up.
int plotshow_web_stdin_ready(int wait_ms);
}

namespace plotshow::platform {
namespace {

// The head of the C library's FILE: its flags, then where reading stands
// in the buffer and where the buffered bytes end.
struct FileHead {
    unsigned flags;
    unsigned char* read_position;
    unsigned char* read_end;
};

} // namespace

std::size_t buffered_input_bytes()
{
    const auto* head = reinterpret_cast<const FileHead*>(stdin);
    if (head->read_position == nullptr || head->read_end == nullptr || head->read_end < head->read_position)
        return 0;
    return static_cast<std::size_t>(head->read_end - head->read_position);
}

int take_input_byte(int wait_ms)
{
    if (wait_ms >= 0 && buffered_input_bytes() == 0 && plotshow_web_stdin_ready(wait_ms) == 0)
        return no_byte_in_time;
    const int c = std::getc(stdin);
    if (c != EOF)
        return c;
    std::clearerr(stdin);
    return input_ended;
}

void untake_input_byte(int byte) { std::ungetc(byte, stdin); }

bool input_byte_ready() { return buffered_input_bytes() > 0 || plotshow_web_stdin_ready(0) != 0; }

void forget_input_bytes()
{
    __fpurge(stdin);
    std::clearerr(stdin);
}

} // namespace plotshow::platform
