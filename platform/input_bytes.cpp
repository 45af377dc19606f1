// Standard input through stdio. kbhit must know whether stdio already
// holds bytes, since a poll of the descriptor cannot see them. The C
// library gives no public count of them, so it is read from the FILE
// fields of the C library of our systems (glibc), which its public
// <bits/types/struct_FILE.h> declares: the unread part of the get area,
// plus, while bytes pushed back by ungetc sit in the separate backup area,
// the rest of the main area that glibc parks in the save fields.
#include "input_bytes.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace plotshow::platform {
namespace {

// glibc's own flag for "reading from the backup area" (libio.h).
constexpr int glibc_in_backup = 0x100;

// Waits until the descriptor is readable: true when it is, false when the
// wait ran out; input_interrupted is reported through interrupted.
bool wait_readable(int wait_ms, bool& interrupted)
{
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int n = poll(&p, 1, wait_ms);
    interrupted = n < 0 && errno == EINTR;
    return n > 0;
}

} // namespace

std::size_t buffered_input_bytes()
{
#if defined(__GLIBC__)
    const FILE* in = stdin;
    std::ptrdiff_t count = in->_IO_read_end - in->_IO_read_ptr;
    if ((in->_flags & glibc_in_backup) != 0)
        count += in->_IO_save_end - in->_IO_save_base;
    return count > 0 ? static_cast<std::size_t>(count) : 0;
#else
#error "buffered_input_bytes needs the count of bytes in stdio's input buffer on this C library"
#endif
}

int take_input_byte(int wait_ms)
{
    for (;;) {
        bool interrupted = false;
        if (wait_ms >= 0 && buffered_input_bytes() == 0 && !wait_readable(wait_ms, interrupted))
            return interrupted ? input_interrupted : no_byte_in_time;
        errno = 0;
        const int c = std::getc(stdin);
        if (c != EOF)
            return c;
        if (std::feof(stdin) != 0)
            return input_ended;
        const int error = errno;
        std::clearerr(stdin);
        if (error == EINTR)
            return input_interrupted;
        if (error != EAGAIN && error != EWOULDBLOCK)
            return input_ended;
        // Non-blocking standard input with nothing there yet: wait for it
        // rather than report an end that has not come.
        if (wait_ms >= 0)
            return no_byte_in_time;
        if (!wait_readable(-1, interrupted) && interrupted)
            return input_interrupted;
    }
}

void untake_input_byte(int byte) { std::ungetc(byte, stdin); }

bool input_byte_ready()
{
    if (buffered_input_bytes() > 0)
        return true;
    bool interrupted = false;
    return wait_readable(0, interrupted);
}

} // namespace plotshow::platform
