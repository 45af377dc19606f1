// A signal handler can reach nothing but static storage and may call only
// async-signal-safe functions: this one stores the signal's number, writes
// one byte to a pipe, and on a second signal removes the watched temporary
// files (as their own handler would, which is not set while this one is),
// sets the default action and raises the signal again.
#include "end_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <atomic>
#include <cerrno>
#include <mutex>

#include "sessions.h"
#include "temporary_files.h"
#include "trace.h"

namespace plotshow::platform {

namespace end_signal_detail {
volatile std::sig_atomic_t requested = 0;
} // namespace end_signal_detail

namespace {

constexpr std::array<int, 3> end_signals{SIGTERM, SIGINT, SIGHUP};

std::array<int, 2> wake_pipe{-1, -1};
std::atomic<bool> ending{false};

[[noreturn]] void end_with(int signal_number) noexcept
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal_number, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    raise(signal_number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    // The default action of these signals ends the program; should it not
    // have, the status says the same.
    _exit(128 + signal_number);
}

extern "C" void note_end_signal(int signal_number)
{
    const int saved_errno = errno;
    if (end_signal_detail::requested != 0 || ending.load()) {
        // The second: at once. The signal is blocked while this handler
        // runs and ends the program as soon as it returns.
        remove_temporary_files_now();
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal_number, &fallback, nullptr);
        raise(signal_number);
    } else {
        end_signal_detail::requested = signal_number;
        if (wake_pipe[1] >= 0) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = write(wake_pipe[1], &byte, 1);
        }
    }
    errno = saved_errno;
}

bool is_ours(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == note_end_signal;
}

// The default action, or the temporary files' own handler, which stands
// for it while a write goes on (this handler removes the files too).
bool may_replace(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) == 0 &&
           (action.sa_handler == SIG_DFL || is_temporary_files_handler(action.sa_handler));
}

struct Handlers {
    std::mutex lock;
    int open = 0;
    std::array<bool, end_signals.size()> set{};
};

Handlers& handlers()
{
    static Handlers h;
    return h;
}

void set_handlers(Handlers& h)
{
    if (wake_pipe[0] < 0 && pipe2(wake_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        wake_pipe = {-1, -1};
    struct sigaction ours {};
    ours.sa_handler = note_end_signal;
    sigemptyset(&ours.sa_mask);
    for (int signal_number : end_signals)
        sigaddset(&ours.sa_mask, signal_number);
    // Restarted: the program's own reads and waits go on; ours poll the pipe.
    ours.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < end_signals.size(); ++i) {
        struct sigaction current {};
        h.set[i] = false;
        if (sigaction(end_signals[i], nullptr, &current) != 0)
            continue;
        if (may_replace(current))
            h.set[i] = sigaction(end_signals[i], &ours, nullptr) == 0;
    }
}

void restore_handlers(Handlers& h)
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (std::size_t i = 0; i < end_signals.size(); ++i) {
        struct sigaction current {};
        if (h.set[i] && sigaction(end_signals[i], nullptr, &current) == 0 && is_ours(current))
            sigaction(end_signals[i], &fallback, nullptr);
        h.set[i] = false;
    }
}

} // namespace

void graphics_opened()
{
    Handlers& h = handlers();
    const std::lock_guard held(h.lock);
    if (h.open++ == 0)
        set_handlers(h);
}

void graphics_closed()
{
    Handlers& h = handlers();
    {
        const std::lock_guard held(h.lock);
        if (h.open == 0 || --h.open > 0)
            return;
        restore_handlers(h);
    }
    // Asked to end just as graphics closed, its picture written: the
    // signal does what it would have done.
    if (const int signal_number = end_signal_detail::requested; signal_number != 0 && !ending.exchange(true))
        end_with(signal_number);
}

int end_signal_fd() { return wake_pipe[0]; }

void sleep_unless_asked_to_end(unsigned milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        end_if_requested();
        const Clock::time_point now = Clock::now();
        if (now >= end)
            return;
        const long long left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
        pollfd p{wake_pipe[0], POLLIN, 0};
        poll(&p, p.fd >= 0 ? 1 : 0, static_cast<int>(std::min<long long>(left, INT_MAX)));
    }
}

void end_signal_detail::end_now()
{
    // One thread ends the program; the calls of others, and those its own
    // last pictures make, go on meanwhile.
    if (ending.exchange(true))
        return;
    const int signal_number = requested;
    trace_end_interrupted_call();
    close_open_sessions();
    end_with(signal_number);
}

} // namespace plotshow::platform
