// Console keys. A device with its own keys (a window) answers first;
// otherwise keys are bytes of standard input, read straight from the file
// descriptor so that kbhit's poll and getch's read agree on what is waiting.
#include "console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "devices.h"

namespace plotshow::platform {
namespace {

// Puts the terminal on standard input into raw, no-echo mode for the life
// of the object and restores the settings it found. Signals are off too, so
// no signal can end the program while echo is off; getch raises Ctrl-C
// itself once the terminal is back.
class RawTerminal {
public:
    RawTerminal()
    {
        if (tcgetattr(STDIN_FILENO, &saved_) != 0)
            return;
        termios raw = saved_;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    }
    ~RawTerminal()
    {
        if (active_)
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

// One byte of standard input, waiting for it; -1 at end of input or on an
// error other than an interrupted call.
int read_byte()
{
    for (;;) {
        unsigned char byte = 0;
        const ssize_t n = read(STDIN_FILENO, &byte, 1);
        if (n == 1)
            return byte;
        if (n < 0 && errno == EINTR)
            continue;
        return -1;
    }
}

constexpr int control_c = 3;

int terminal_key()
{
    int key = -1;
    {
        const RawTerminal raw;
        key = read_byte();
    }
    if (key == control_c)
        std::raise(SIGINT);
    return key;
}

// True when a read of standard input would not block: a byte is waiting,
// or the input has ended (so a loop on kbhit reaches the getch that
// reports -1 instead of waiting forever).
bool input_ready()
{
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int n = 0;
    do
        n = poll(&p, 1, 0);
    while (n < 0 && errno == EINTR);
    return n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace

int console_getch(GraphicsState& s)
{
    if (s.device && s.device->has_keys())
        return s.device->read_key(s);
    if (isatty(STDIN_FILENO) != 0)
        return terminal_key();
    return read_byte();
}

int console_kbhit(GraphicsState& s)
{
    if (s.device && s.device->has_keys())
        return s.device->key_waiting(s) ? 1 : 0;
    if (isatty(STDIN_FILENO) != 0) {
        // Typed bytes count as soon as they are typed, not once a line ends.
        const RawTerminal raw;
        return input_ready() ? 1 : 0;
    }
    return input_ready() ? 1 : 0;
}

} // namespace plotshow::platform
