// dos.h: the mouse service through the software interrupt, time through
// the graphics interface's delay, and the silent speaker. The service's
// polls (position and buttons, presses, releases) step the program's clock
// like the other mouse polls, so a loop waiting on them ends headless.
#include <dos.h>

#include <array>
#include <climits>

#include "mouse_state.h"
#include "replaceable.h"
#include "trace.h"

using plotshow::platform::TraceLine;

namespace {

constexpr int mouse_interrupt = 0x33;

// What the old mouse driver kept: the show count (the pointer shows while
// it is 0; it starts hidden at -1).
struct MouseDriver {
    int shown = -1;
};

MouseDriver& mouse_driver()
{
    static MouseDriver driver;
    return driver;
}

unsigned short word(int v) { return static_cast<unsigned short>(v & 0xFFFF); }

// Answers one call of the mouse service in out, from the function number
// in ax. Returns false for a function it does not offer.
bool mouse_service(const union REGS& in, union REGS& out)
{
    int x = 0;
    int y = 0;
    int buttons = 0;
    const bool present = plotshow_mouse_state(&x, &y, &buttons) != 0;
    switch (in.x.ax) {
    case 0: // reset: ax = 0xFFFF and bx = buttons when a mouse is there
        mouse_driver().shown = -1;
        out.x.ax = present ? 0xFFFF : 0;
        out.x.bx = present ? 3 : 0;
        return true;
    case 1: // show the pointer
        if (mouse_driver().shown < 0)
            ++mouse_driver().shown;
        return true;
    case 2: // hide the pointer
        --mouse_driver().shown;
        return true;
    case 3: // position (cx, dx) and buttons held (bx)
        out.x.bx = present ? word(buttons) : 0;
        out.x.cx = present ? word(x) : 0;
        out.x.dx = present ? word(y) : 0;
        plotshow_mouse_poll_step();
        return true;
    case 5:   // presses of button bx since the last question (bx), where the last was (cx, dx)
    case 6: { // the same for releases; ax gives the buttons held
        int count = 0;
        int at_x = 0;
        int at_y = 0;
        const bool counted = present && plotshow_mouse_button_count(in.x.bx, in.x.ax == 6, &count, &at_x, &at_y) != 0;
        out.x.ax = present ? word(buttons) : 0;
        out.x.bx = counted ? word(count) : 0;
        out.x.cx = counted ? word(at_x) : 0;
        out.x.dx = counted ? word(at_y) : 0;
        plotshow_mouse_poll_step();
        return true;
    }
    default:
        return false;
    }
}

// One call of the software interrupt, traced with the registers given and
// those returned: {ax,bx,cx,dx} in, {ax,bx,cx,dx,cflag} out.
int serve_interrupt(const char* name, int interrupt, union REGS* in, union REGS* out)
{
    TraceLine trace(name);
    trace.arg(interrupt);
    if (in == nullptr || out == nullptr) {
        trace.arg_string(nullptr);
        trace.result(0);
        return 0;
    }
    const union REGS given = *in;
    trace.arg_record(std::array<long long, 4>{given.x.ax, given.x.bx, given.x.cx, given.x.dx});
    *out = given;
    out->x.cflag = 0;
    if (interrupt != mouse_interrupt || !mouse_service(given, *out))
        out->x.cflag = 1;
    trace.result_record({out->x.ax, out->x.bx, out->x.cx, out->x.dx, out->x.cflag});
    return out->x.ax;
}

} // namespace

extern "C" PLOTSHOW_REPLACEABLE int int86(int interrupt, union REGS* in, union REGS* out)
{
    return serve_interrupt("int86", interrupt, in, out);
}

extern "C" PLOTSHOW_REPLACEABLE int int86x(int interrupt, union REGS* in, union REGS* out, struct SREGS* segments)
{
    (void)segments;
    return serve_interrupt("int86x", interrupt, in, out);
}

// The legacy build links calls of sleep here, so waiting in seconds keeps
// the same clock as delay (a run without a window does not really wait).
extern "C" unsigned int __wrap_sleep(unsigned int seconds)
{
    TraceLine trace("sleep");
    trace.arg(seconds);
    constexpr unsigned int most = UINT_MAX / 1000;
    for (unsigned int left = seconds; left > 0;) {
        const unsigned int step = left < most ? left : most;
        delay(step * 1000);
        left -= step;
    }
    return 0;
}

// There is no speaker: a tone is accepted and not played.
extern "C" PLOTSHOW_REPLACEABLE void sound(unsigned frequency)
{
    TraceLine trace("sound");
    trace.arg(frequency);
}

extern "C" PLOTSHOW_REPLACEABLE void nosound(void) { TraceLine trace("nosound"); }
