// The graphics sessions of the process. Each thread draws on a current
// session of its own: its first graphics call gives it one, initwindow
// with a window already open adds another, and setcurrentwindow picks
// among them. No session is ever current in two threads, so the calls of
// one thread never touch another's state; the registry below is the one
// shared record, locked, and only opening, closing and choosing sessions
// reach it.
#pragma once

#include "graphics_state.h"

namespace plotshow::platform {

// Opens another, closed session for the calling thread and makes it
// current (initwindow while a window is open).
GraphicsState& add_thread_session();

// The calling thread's session of the given number, or null.
GraphicsState* thread_session(int number);

// Makes s (one of the calling thread's sessions) the thread's current one.
void make_current(GraphicsState& s);

// Closes s, one of the calling thread's sessions. Another open session of
// the thread becomes current (the latest opened) and s is forgotten; when
// none is left open, s stays current, closed.
void close_thread_session(GraphicsState& s);

// Closes every session of the calling thread; the current one stays, closed,
// and the others are forgotten.
void close_thread_sessions();

// How many sessions the process holds now, those kept for a call that
// runs mouse handlers included (tests).
int session_count();

// Writes the last picture of every open session and closes it, as at the
// end of the program.
void close_open_sessions();

// ---- Sessions closed by a mouse handler ------------------------------------
// A mouse handler may call any function, closegraph and initwindow
// included, while the call that runs it (and the event loop under that
// call) still holds its session. So a session its thread forgets while a
// handler or such a call runs is kept, closed, until the outermost such
// call of the thread returns: whatever still holds it finds it closed,
// with no device, never freed.

// Held for the whole of each public call that may run mouse handlers; the
// thread's outermost one frees the sessions kept meanwhile as it ends.
class CallRunningHandlers {
public:
    CallRunningHandlers();
    ~CallRunningHandlers();
    CallRunningHandlers(const CallRunningHandlers&) = delete;
    CallRunningHandlers& operator=(const CallRunningHandlers&) = delete;
};

// Calls the program's mouse handler. Sessions forgotten while it runs are
// kept at least until the call around it ends, and until the thread ends
// should a public call that runs handlers lack its CallRunningHandlers.
void run_mouse_handler(MouseHandler handler, int x, int y);

} // namespace plotshow::platform
