// The public mode functions: detection, switching modes of the driver in
// use, going back to the text console, and the driver and mode queries.

#include <graphics.h>

#include <exception>

#include "api_support.h"
#include "devices.h"
#include "graphics_state.h"
#include "internal/failed_calls.h"
#include "modes.h"
#include "trace.h"

using namespace plotshow::platform;

namespace {

// getmodename's answer for a number that is no mode of the driver.
char invalid_mode_name[] = "invalid mode";

} // namespace

// Does not consult the session, so it can be called before graphics are opened. Either pointer may
// be null, and the trace still records both numbers.
extern "C" void detectgraph(int* graphdriver, int* graphmode)
try {
    TraceLine trace("detectgraph");
    const ModeInfo* detected = nullptr;
    find_mode(DETECT, 0, detected);
    if (graphdriver != nullptr)
        *graphdriver = detected->driver;
    if (graphmode != nullptr)
        *graphmode = detected->mode;
    trace.result_record({detected->driver, detected->mode});
} catch (const std::exception&) {
    failed_call();
}

extern "C" int getgraphmode(void)
try {
    TraceLine trace("getgraphmode");
    const int v = state().mode->mode;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

// Changes the mode within the current driver, and also leads back from restorecrtmode. Everything
// that can fail comes before the text flag and the drawing state change, so a refused call keeps
// both.
extern "C" void setgraphmode(int mode)
try {
    TraceLine trace("setgraphmode");
    trace.arg(mode);
    GraphicsState& s = state();
    // Allowed in the text console too: it is the way back to graphics.
    if (!s.open) {
        s.result = grNoInitGraph;
        return;
    }
    const ModeInfo* chosen = nullptr;
    // The lookup uses the driver of the mode in force, so this call can never switch drivers. The
    // number is checked even for an initwindow screen, which then ignores the chosen mode.
    if (find_mode(s.mode->driver, mode, chosen) != ModeLookup::found) {
        s.result = grInvalidMode;
        return;
    }
    // An initwindow screen has the one mode of its own size. Without the
    // memory for the new mode's pages the old mode stays, as it was.
    const ModeInfo* const before = s.mode;
    if (!s.rgb_pixels)
        s.mode = chosen;
    // The size is read through s.mode, which is why the new mode is put in place first and taken
    // back on failure.
    if (!set_screen_size(s, s.mode->width, s.mode->height)) {
        s.mode = before;
        s.result = grNoLoadMem;
        return;
    }
    // The device enters graphics last, when the flag and the drawing state already describe the
    // fresh screen. A session may have no device.
    s.text_mode = false;
    reset_drawing_state(s);
    if (s.device)
        s.device->enter_graphics(s);
} catch (const std::exception&) {
    failed_call();
}

// Does the same drawing reset as setgraphmode, but keeps the mode and does not set the screen size
// again.
extern "C" void graphdefaults(void)
try {
    TraceLine trace("graphdefaults");
    GraphicsState& s = state();
    if (drawing_open(s))
        reset_drawing_state(s);
} catch (const std::exception&) {
    failed_call();
}

// Only marks the session as being in text mode: it stays open and keeps s.mode. That is what
// setgraphmode relies on, as it tests s.open instead of drawing_open.
extern "C" void restorecrtmode(void)
try {
    TraceLine trace("restorecrtmode");
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    s.text_mode = true;
    if (s.device)
        s.device->leave_graphics(s);
} catch (const std::exception&) {
    failed_call();
}

extern "C" char* getdrivername(void)
try {
    TraceLine trace("getdrivername");
    char* name = driver_name_of(state().mode->driver);
    trace.result_string(name);
    return name;
} catch (const std::exception&) {
    return failed_call(failed_call_text());
}

// The number is looked up among the current driver's modes, so the same number can give another
// name under another driver. An unknown number yields the fixed text and does not set s.result.
extern "C" char* getmodename(int modenumber)
try {
    TraceLine trace("getmodename");
    trace.arg(modenumber);
    const ModeInfo* found = nullptr;
    char* name = find_mode(state().mode->driver, modenumber, found) == ModeLookup::found ? found->name
                                                                                          : invalid_mode_name;
    trace.result_string(name);
    return name;
} catch (const std::exception&) {
    return failed_call(failed_call_text());
}

extern "C" void getmoderange(int graphdriver, int* lomode, int* himode)
try {
    TraceLine trace("getmoderange");
    trace.arg(graphdriver);
    // The session is consulted only for CURRENT_DRIVER; any other number is looked up directly.
    const int driver = graphdriver == CURRENT_DRIVER ? state().mode->driver : graphdriver;
    int lowest = -1;
    int highest = -1;
    // Both ends are set again on failure, so an unknown driver gives -1 and -1 whatever the lookup
    // may have written.
    if (!mode_range_of(driver, lowest, highest)) {
        lowest = -1;
        highest = -1;
    }
    if (lomode != nullptr)
        *lomode = lowest;
    if (himode != nullptr)
        *himode = highest;
    trace.result_record({lowest, highest});
} catch (const std::exception&) {
    failed_call();
}

// Stores the new size and returns the one before: after a call with 4096, a call with 8192 returns
// 4096. It works whether or not graphics are open.
extern "C" unsigned setgraphbufsize(unsigned bufsize)
try {
    TraceLine trace("setgraphbufsize");
    trace.arg(bufsize);
    GraphicsState& s = state();
    const unsigned old = s.graph_buffer_size;
    s.graph_buffer_size = bufsize;
    trace.result(old);
    return old;
} catch (const std::exception&) {
    return failed_call(0u);
}
