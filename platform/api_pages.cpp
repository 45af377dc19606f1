// The public page functions: which page drawing goes to and which one the
// window and the snapshots show.

#include <graphics.h>

#include <exception>

#include "animation.h"

#include "api_support.h"
#include "devices.h"
#include "graphics_state.h"
#include "headless_clock.h"
#include "internal/failed_calls.h"
#include "pages.h"
#include "sessions.h"
#include "trace.h"

using namespace plotshow::platform;

namespace {

bool page_exists(const GraphicsState& s, int page)
{
    return page >= 0 && static_cast<std::size_t>(page) < s.pages.size();
}

} // namespace

extern "C" void setactivepage(int page)
try {
    TraceLine trace("setactivepage");
    trace.arg(page);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    if (!page_exists(s, page)) {
        s.result = grError;
        return;
    }
    select_active_page(s, page);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void setvisualpage(int page)
try {
    TraceLine trace("setvisualpage");
    trace.arg(page);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    if (!page_exists(s, page)) {
        s.result = grError;
        return;
    }
    s.visual_page = page;
    animation_frame(s);
    advance_clock_on_poll(s);
} catch (const std::exception&) {
    failed_call();
}

extern "C" int getactivepage(void)
try {
    TraceLine trace("getactivepage");
    const int v = state().active_page;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" int getvisualpage(void)
try {
    TraceLine trace("getvisualpage");
    const int v = state().visual_page;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

// The window dialect's double buffering: the page being drawn is shown and
// drawing goes on in the page that was shown. With both on one page
// nothing changes. A page flip for the program's clock either way, and a
// window shows the new picture at once.
extern "C" void swapbuffers(void)
try {
    TraceLine trace("swapbuffers");
    const CallRunningHandlers handlers;
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    const int shown = s.visual_page;
    s.visual_page = s.active_page;
    if (shown != s.active_page)
        select_active_page(s, shown);
    refresh_device(s);
    animation_frame(s);
    advance_clock_on_poll(s);
} catch (const std::exception&) {
    failed_call();
}
