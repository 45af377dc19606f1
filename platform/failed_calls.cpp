#include "internal/failed_calls.h"

#include <graphics.h>

#include "graphics_state.h"

namespace plotshow::platform {

void note_failed_call() noexcept
{
    // Read without a call: state() would try to make the session that may
    // be what could not be made.
    if (GraphicsState* s = session_detail::current_session)
        s->result = grNoLoadMem;
}

char* failed_call_text() noexcept
{
    static char text[] = "Not enough memory";
    return text;
}

} // namespace plotshow::platform
