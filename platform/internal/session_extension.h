// The slot that the chart library keeps in each graphics session: its
// windows and settings belong to the session the calling thread draws on,
// as the screen does. Internal to this project; not installed.
#pragma once

#include <memory>

namespace plotshow::platform {

// Base of what another library of this project stores in a session; the
// session owns it and destroys it with itself.
class SessionExtension {
public:
    virtual ~SessionExtension() = default;
};

// The calling thread's current session's slot, empty until filled; the
// thread's first graphics call gives it a session.
std::unique_ptr<SessionExtension>& current_session_extension();

// The same slot read without a call, for the chart library's every
// operation: null until the thread has a session, and kept pointing into
// the current session whenever the thread's current session changes.
extern constinit thread_local std::unique_ptr<SessionExtension>* current_extension_slot;

} // namespace plotshow::platform
