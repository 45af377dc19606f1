// The public page functions: which page drawing goes to and which one the
// window and the snapshots show.

#include <graphics.h>

#include "animation.h"

#include "api_support.h"
#include "devices.h"
#include "graphics_state.h"
#include "headless_clock.h"
#include "pages.h"
#include "trace.h"

using namespace plotshow::platform;

namespace {

bool page_exists(const GraphicsState& s, int page)
{
    return page >= 0 && static_cast<std::size_t>(page) < s.pages.size();
}

} // namespace

extern "C" void setactivepage(int page)
{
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
}

extern "C" void setvisualpage(int page)
{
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
}

extern "C" int getactivepage(void)
{
    TraceLine trace("getactivepage");
    const int v = state().active_page;
    trace.result(v);
    return v;
}

extern "C" int getvisualpage(void)
{
    TraceLine trace("getvisualpage");
    const int v = state().visual_page;
    trace.result(v);
    return v;
}

// The window dialect's double buffering: the page being drawn is shown and
// drawing goes on in the page that was shown. With both on one page
// nothing changes. A page flip for the program's clock either way, and a
// window shows the new picture at once.
extern "C" void swapbuffers(void)
{
    TraceLine trace("swapbuffers");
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
}
