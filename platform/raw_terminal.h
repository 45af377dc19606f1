// The terminal on standard input in raw, no-echo mode while getch or kbhit
// looks at it, and back as it was on every way out: the object's end, and
// the signals that stop or end the program meanwhile (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT from Ctrl-\, SIGTSTP from Ctrl-Z), after which the signal
// does what it would have done. The terminal is the process's one: a
// thread that reads keys from it waits until another thread's read is over.
#pragma once

#include <termios.h>

#include <mutex>

namespace plotshow::platform {

class RawTerminal {
public:
    RawTerminal();
    ~RawTerminal();
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    // After an interrupted wait: when a signal put the terminal back (and
    // the program goes on, after a stop or a handler of its own), raw mode
    // and the signal handlers are set again.
    void resume();

private:
    void enter();
    void leave();
    std::unique_lock<std::mutex> held_;
    termios saved_{};
    bool have_terminal_ = false;
    bool active_ = false;
};

} // namespace plotshow::platform
