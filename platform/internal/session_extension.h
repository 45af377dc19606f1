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

// The calling thread's current session's slot, empty until filled.
std::unique_ptr<SessionExtension>& current_session_extension();

} // namespace plotshow::platform
