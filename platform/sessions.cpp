// The registry of graphics sessions, each thread's current session, the
// end of a thread's sessions and the exit hook that ends them all.
#include "sessions.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "end_signals.h"
#include "never_destroyed.h"

namespace plotshow::platform {
namespace {

// Every session of the process, in order of creation. Sessions are made
// and forgotten under the lock; drawing never takes it, since each thread
// reaches its own sessions through its current pointer. Never destroyed,
// so the exit hook still finds it.
struct Registry {
    std::mutex lock;
    std::vector<std::unique_ptr<GraphicsState>> sessions;
    // Sessions forgotten while their thread ran a mouse handler, kept
    // closed until that thread's call is over (see sessions.h).
    std::vector<std::unique_ptr<GraphicsState>> kept;
    // Snapshots written under each session number by sessions now gone: a
    // number is given again once its session is forgotten, and its next
    // session goes on counting, so no file is written twice.
    std::vector<int> snapshots_of_number;
};

Registry& registry()
{
    static NeverDestroyed<Registry> the_registry;
    return the_registry.get();
}

using session_detail::current_session;

// Mouse handlers and calls that run them, under way in this thread; while
// there is one, forgotten sessions are kept. And whether the thread has
// sessions kept.
constinit thread_local int handler_calls = 0;
constinit thread_local bool keeps_sessions = false;

// Every change of the thread's current session goes through here, so the
// chart library's slot pointer follows it.
void set_current(GraphicsState* s)
{
    current_session = s;
    current_extension_slot = s != nullptr ? &s->extension : nullptr;
}

// The smallest number no live session holds: a program that opens and
// closes windows in turn sees the same ids from run to run.
int free_number(const Registry& r)
{
    for (int n = 1;; ++n)
        if (std::none_of(r.sessions.begin(), r.sessions.end(),
                         [n](const std::unique_ptr<GraphicsState>& held) { return held->number == n; }))
            return n;
}

GraphicsState& create_session(const std::lock_guard<std::mutex>&)
{
    Registry& r = registry();
    auto made = std::make_unique<GraphicsState>();
    made->number = free_number(r);
    made->owner = std::this_thread::get_id();
    const auto slot = static_cast<std::size_t>(made->number);
    if (slot < r.snapshots_of_number.size())
        made->snapshots_written = r.snapshots_of_number[slot];
    r.sessions.push_back(std::move(made));
    return *r.sessions.back();
}

// Keeps the session's snapshot count for the next holder of its number.
void remember_snapshots(const std::lock_guard<std::mutex>&, const GraphicsState& s)
{
    auto& counts = registry().snapshots_of_number;
    const auto slot = static_cast<std::size_t>(s.number);
    if (counts.size() <= slot)
        counts.resize(slot + 1, 0);
    counts[slot] = s.snapshots_written;
}

void forget_session(const std::lock_guard<std::mutex>& held, const GraphicsState* s)
{
    remember_snapshots(held, *s);
    auto& all = registry().sessions;
    const auto found =
        std::find_if(all.begin(), all.end(), [s](const std::unique_ptr<GraphicsState>& held_session) {
            return held_session.get() == s;
        });
    if (found == all.end())
        return;
    if (handler_calls > 0) {
        registry().kept.push_back(std::move(*found));
        keeps_sessions = true;
    }
    all.erase(found);
}

// Frees the sessions kept for the calling thread.
void free_kept_sessions()
{
    std::vector<std::unique_ptr<GraphicsState>> freed;
    {
        const std::lock_guard held(registry().lock);
        const std::thread::id me = std::this_thread::get_id();
        auto& kept = registry().kept;
        for (std::unique_ptr<GraphicsState>& k : kept)
            if (k->owner == me)
                freed.push_back(std::move(k));
        std::erase(kept, nullptr);
    }
    keeps_sessions = false;
}

// The calling thread's sessions, in order of creation.
std::vector<GraphicsState*> sessions_of_thread(const std::lock_guard<std::mutex>&)
{
    std::vector<GraphicsState*> found;
    const std::thread::id me = std::this_thread::get_id();
    for (const auto& held : registry().sessions)
        if (held->owner == me)
            found.push_back(held.get());
    return found;
}

#if defined(__linux__)
bool is_main_thread() { return gettid() == getpid(); }
#else
// Static initialisation runs on the main thread.
const std::thread::id main_thread = std::this_thread::get_id();
bool is_main_thread() { return std::this_thread::get_id() == main_thread; }
#endif

// When a thread other than the main one ends, its sessions end with it:
// one still open writes its last picture, as at the end of the program,
// and their memory goes back. The main thread's sessions stay for the
// program's own exit hooks, and the library's hook ends them after those.
struct ThreadEnd {
    bool armed = false;
    ThreadEnd() = default;
    ThreadEnd(const ThreadEnd&) = delete;
    ThreadEnd& operator=(const ThreadEnd&) = delete;
    ~ThreadEnd()
    {
        if (!armed || is_main_thread())
            return;
        std::vector<GraphicsState*> ending;
        {
            const std::lock_guard held(registry().lock);
            ending = sessions_of_thread(held);
        }
        // Closed while still held, so their numbers are not given again
        // before their last pictures are written.
        for (GraphicsState* s : ending) {
            set_current(s);
            if (s->open)
                close_session(*s);
        }
        set_current(nullptr);
        {
            const std::lock_guard held(registry().lock);
            for (GraphicsState* s : ending)
                forget_session(held, s);
        }
        free_kept_sessions();
    }
};

thread_local ThreadEnd thread_end;


// A program that returns from main or calls exit with graphics open gets
// the last picture of every open session, in the order they were made, as
// closegraph would write it; after closegraph there is nothing left to do.
// Threads still drawing at exit are the program's to join first.
void close_sessions_at_exit()
{
    std::vector<GraphicsState*> open;
    {
        const std::lock_guard held(registry().lock);
        for (const auto& session : registry().sessions)
            if (session->open)
                open.push_back(session.get());
    }
    GraphicsState* const was_current = current_session;
    for (GraphicsState* s : open) {
        set_current(s);
        if (s->open)
            close_session(*s);
    }
    set_current(was_current);
}

} // namespace

constinit thread_local std::unique_ptr<SessionExtension>* current_extension_slot = nullptr;

// A plain pointer: it needs no destructor, so it stays readable while the
// program's exit hooks run on the main thread.
constinit thread_local GraphicsState* session_detail::current_session = nullptr;

[[gnu::cold, gnu::noinline]] GraphicsState& session_detail::first_session_of_thread()
{
    thread_end.armed = true;
    const std::lock_guard held(registry().lock);
    set_current(&create_session(held));
    return *current_session;
}

std::unique_ptr<SessionExtension>& current_session_extension() { return state().extension; }

GraphicsState& add_thread_session()
{
    state();
    const std::lock_guard held(registry().lock);
    set_current(&create_session(held));
    return *current_session;
}

GraphicsState* thread_session(int number)
{
    const std::lock_guard held(registry().lock);
    for (GraphicsState* s : sessions_of_thread(held))
        if (s->number == number)
            return s;
    return nullptr;
}

void make_current(GraphicsState& s) { set_current(&s); }

void close_thread_session(GraphicsState& s)
{
    if (s.open)
        close_session(s);
    const std::lock_guard held(registry().lock);
    GraphicsState* next = nullptr;
    for (GraphicsState* other : sessions_of_thread(held))
        if (other != &s && other->open)
            next = other;
    if (next == nullptr) {
        // The thread keeps one record, closed, for the calls that follow.
        set_current(&s);
        for (GraphicsState* other : sessions_of_thread(held))
            if (other != &s)
                forget_session(held, other);
        return;
    }
    set_current(next);
    forget_session(held, &s);
}

void close_thread_sessions()
{
    GraphicsState& kept = state();
    std::vector<GraphicsState*> mine;
    {
        const std::lock_guard held(registry().lock);
        mine = sessions_of_thread(held);
    }
    // Closed in the order they were opened, each while it is current, so
    // what closing shows or traces belongs to that session.
    for (GraphicsState* s : mine) {
        set_current(s);
        if (s->open)
            close_session(*s);
    }
    set_current(&kept);
    const std::lock_guard held(registry().lock);
    for (GraphicsState* s : mine)
        if (s != &kept)
            forget_session(held, s);
}

int session_count()
{
    const std::lock_guard held(registry().lock);
    return static_cast<int>(registry().sessions.size() + registry().kept.size());
}

CallRunningHandlers::CallRunningHandlers() { ++handler_calls; }

CallRunningHandlers::~CallRunningHandlers()
{
    if (--handler_calls == 0 && keeps_sessions)
        free_kept_sessions();
}

void run_mouse_handler(MouseHandler handler, int x, int y)
{
    // Counted as a call, but one that frees nothing as it ends: the event
    // loop that called the handler may still hold a session it closed.
    struct Running {
        Running() { ++handler_calls; }
        ~Running() { --handler_calls; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } const running;
    handler(x, y);
}

void close_open_sessions() { close_sessions_at_exit(); }

void register_exit_hook(GraphicsState&)
{
    graphics_opened();
    static const bool registered = std::atexit(close_sessions_at_exit) == 0;
    static_cast<void>(registered);
}

} // namespace plotshow::platform
