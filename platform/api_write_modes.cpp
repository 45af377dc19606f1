// The public write mode function: how the line family puts its pixels.

#include <graphics.h>

#include <exception>

#include "api_support.h"
#include "graphics_state.h"
#include "internal/failed_calls.h"
#include "trace.h"
#include "write_modes.h"

using namespace plotshow::platform;

extern "C" void setwritemode(int mode)
try {
    TraceLine trace("setwritemode");
    trace.arg(mode);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    if (mode != COPY_PUT && mode != XOR_PUT) {
        s.result = grError;
        return;
    }
    // The scratch of exclusive-or outlines is taken here, once, so that
    // drawing lines never allocates.
    if (mode == XOR_PUT && !size_marks(s)) {
        s.result = grError;
        return;
    }
    s.write_mode = mode == XOR_PUT ? WriteMode::exclusive_or : WriteMode::copy;
} catch (const std::exception&) {
    failed_call();
}
