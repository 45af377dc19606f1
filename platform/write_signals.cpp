#include "write_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <ctime>

namespace plotshow::platform {
namespace {

constexpr std::array<int, 2> write_signals{SIGXFSZ, SIGPIPE};

} // namespace

WriteSignalsHeld::WriteSignalsHeld()
{
    sigemptyset(&held_);
    for (int signal_number : write_signals)
        sigaddset(&held_, signal_number);
    sigemptyset(&pending_before_);
    blocked_ = pthread_sigmask(SIG_BLOCK, &held_, &previous_mask_) == 0;
    if (blocked_)
        sigpending(&pending_before_);
}

WriteSignalsHeld::~WriteSignalsHeld()
{
    if (!blocked_)
        return;
    // A signal already pending when the writes began was the program's
    // (it had blocked it), so it is left alone. A new one is taken off:
    // the kernel sends it to the writing thread with the process as
    // sender; any other sender's signal is sent again once the mask is
    // back, so the program still receives it.
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    std::array<int, 2> resend{};
    std::size_t resend_count = 0;
    for (int signal_number : write_signals) {
        if (sigismember(&pending, signal_number) != 1 || sigismember(&pending_before_, signal_number) == 1)
            continue;
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal_number);
        siginfo_t info{};
        const timespec no_wait{0, 0};
        if (sigtimedwait(&one, &info, &no_wait) == signal_number && info.si_pid != 0 && info.si_pid != getpid())
            resend[resend_count++] = signal_number;
    }
    pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
    for (std::size_t i = 0; i < resend_count; ++i)
        kill(getpid(), resend[i]);
}

} // namespace plotshow::platform
