// A signal handler can reach nothing but static storage and may call only
// async-signal-safe functions, so the watched names live in a fixed table
// of slots, each claimed by compare-and-swap, and the handler does no more
// than unlinkat, sigaction and raise.
#include "temporary_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plotshow::platform {
namespace {

constexpr std::array<int, 7> ending_signals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2};

// A slot goes free -> claimed (by a writer, which fills it in) -> named
// (the file may exist; the handler may remove it) -> claimed or free again.
// The handler or the exit hook takes a named slot as removing and never
// gives it back: the process is ending. Only the state is shared; the
// rest is written in the claimed state and read in the removing one.
enum SlotState : int { free_slot, claimed, named, removing };

struct Slot {
    std::atomic<int> state{free_slot};
    pid_t owner = 0; // a child after fork leaves its parent's files alone
    int folder = -1;
    std::array<char, NAME_MAX + 1> name{};
};

std::array<Slot, 32> slots;

void remove_named_files() noexcept
{
    const pid_t self = getpid();
    for (Slot& slot : slots) {
        int expected = named;
        if (!slot.state.compare_exchange_strong(expected, removing))
            continue;
        if (slot.owner != self) {
            slot.state.store(named);
            continue;
        }
        unlinkat(slot.folder, slot.name.data(), 0);
    }
}

extern "C" void remove_temporary_files_on_signal(int signal_number)
{
    const int saved_errno = errno;
    remove_named_files();
    // The default action takes over; the signal, blocked while this
    // handler runs, ends the program as soon as it returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal_number, &fallback, nullptr);
    raise(signal_number);
    errno = saved_errno;
}

extern "C" void remove_temporary_files_at_exit() { remove_named_files(); }

bool is_ours(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == remove_temporary_files_on_signal;
}

bool is_default(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

// The handlers are the process's, so who sets and restores them is
// counted under one lock.
struct Handlers {
    std::mutex lock;
    int watches = 0;
    std::array<bool, ending_signals.size()> set{};
    bool exit_hook = false;
};

Handlers& handlers()
{
    static Handlers h;
    return h;
}

void set_handlers(Handlers& h)
{
    struct sigaction ours {};
    ours.sa_handler = remove_temporary_files_on_signal;
    sigemptyset(&ours.sa_mask);
    for (int signal_number : ending_signals)
        sigaddset(&ours.sa_mask, signal_number);
    ours.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        struct sigaction current {};
        if (sigaction(ending_signals[i], nullptr, &current) != 0)
            continue;
        if (is_default(current))
            h.set[i] = sigaction(ending_signals[i], &ours, nullptr) == 0;
        else
            h.set[i] = is_ours(current);
    }
}

void restore_handlers(Handlers& h)
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        struct sigaction current {};
        if (h.set[i] && sigaction(ending_signals[i], nullptr, &current) == 0 && is_ours(current))
            sigaction(ending_signals[i], &fallback, nullptr);
        h.set[i] = false;
    }
}

} // namespace

void remove_temporary_files_now() noexcept { remove_named_files(); }

bool is_temporary_files_handler(void (*handler)(int)) noexcept { return handler == remove_temporary_files_on_signal; }

TemporaryFileWatch::TemporaryFileWatch()
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        int expected = free_slot;
        if (slots[i].state.compare_exchange_strong(expected, claimed)) {
            slot_ = static_cast<int>(i);
            break;
        }
    }
    if (slot_ < 0)
        return;
    slots[static_cast<std::size_t>(slot_)].owner = getpid();
    Handlers& h = handlers();
    const std::lock_guard held(h.lock);
    if (h.watches++ == 0)
        set_handlers(h);
    if (!h.exit_hook)
        h.exit_hook = std::atexit(remove_temporary_files_at_exit) == 0;
}

TemporaryFileWatch::~TemporaryFileWatch()
{
    if (slot_ < 0)
        return;
    forget();
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    int expected = claimed;
    slot.state.compare_exchange_strong(expected, free_slot);
    Handlers& h = handlers();
    const std::lock_guard held(h.lock);
    if (--h.watches == 0)
        restore_handlers(h);
}

void TemporaryFileWatch::watch(int folder, const std::string& name)
{
    forget();
    if (slot_ < 0)
        return;
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    if (slot.state.load() != claimed || name.size() >= slot.name.size())
        return;
    slot.folder = folder;
    std::memcpy(slot.name.data(), name.c_str(), name.size() + 1);
    slot.state.store(named);
}

void TemporaryFileWatch::forget()
{
    if (slot_ < 0)
        return;
    int expected = named;
    slots[static_cast<std::size_t>(slot_)].state.compare_exchange_strong(expected, claimed);
}

} // namespace plotshow::platform
