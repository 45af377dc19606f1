// Raw mode keeps the terminal's signal keys but Ctrl-C: Ctrl-\ and Ctrl-Z
// keep their usual meaning, while Ctrl-C comes as byte 3 (the old programs
// read it as a key) and getch raises SIGINT itself once the terminal is
// back. A signal that arrives meanwhile first puts the terminal back.
#include "raw_terminal.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace plotshow::platform {
namespace {

constexpr std::array<int, 5> restoring_signals{SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP};

// A signal handler can reach nothing but static storage, so the settings
// to put back and the actions replaced live here, and only while a
// RawTerminal is active.
termios settings_to_restore{};
std::array<struct sigaction, restoring_signals.size()> previous_actions{};
volatile std::sig_atomic_t restored_by_signal = 0;

extern "C" void restore_terminal_on_signal(int signal_number)
{
    const int saved_errno = errno;
    tcsetattr(STDIN_FILENO, TCSANOW, &settings_to_restore);
    restored_by_signal = 1;
    // The action the program had takes over; the signal, blocked while this
    // handler runs, reaches it as soon as the handler returns.
    for (std::size_t i = 0; i < restoring_signals.size(); ++i) {
        if (restoring_signals[i] == signal_number) {
            sigaction(signal_number, &previous_actions[i], nullptr);
            break;
        }
    }
    raise(signal_number);
    errno = saved_errno;
}

// Held while a RawTerminal lives: the settings above are the process's.
std::mutex terminal_lock;

} // namespace

RawTerminal::RawTerminal() : held_(terminal_lock)
{
    have_terminal_ = tcgetattr(STDIN_FILENO, &saved_) == 0;
    enter();
}

RawTerminal::~RawTerminal() { leave(); }

void RawTerminal::resume()
{
    if (restored_by_signal != 0) {
        leave();
        enter();
    }
}

void RawTerminal::enter()
{
    restored_by_signal = 0;
    if (!have_terminal_)
        return;
    settings_to_restore = saved_;
    struct sigaction action{};
    action.sa_handler = restore_terminal_on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: the wait sees EINTR and can resume
    for (std::size_t i = 0; i < restoring_signals.size(); ++i)
        sigaction(restoring_signals[i], &action, &previous_actions[i]);

    termios raw = saved_;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_lflag |= ISIG;
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    raw.c_cc[VINTR] = _POSIX_VDISABLE;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
}

void RawTerminal::leave()
{
    if (!have_terminal_)
        return;
    if (active_)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    active_ = false;
    for (std::size_t i = 0; i < restoring_signals.size(); ++i)
        sigaction(restoring_signals[i], &previous_actions[i], nullptr);
    restored_by_signal = 0;
}

} // namespace plotshow::platform
