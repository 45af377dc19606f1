// windows.h: the desktop's waiting, keys, speaker and screen size, answered
// by the graphics interface and its window.
#include <windows.h>

#include <climits>

#include "desktop_queries.h"
#include "graphics.h"
#include "replaceable.h"
#include "trace.h"

using plotshow::platform::TraceLine;

namespace {

// Waits through delay, in steps that fit its unsigned argument.
void wait_milliseconds(DWORD milliseconds)
{
    for (DWORD left = milliseconds; left > 0;) {
        const DWORD step = left < UINT_MAX ? left : UINT_MAX;
        delay(static_cast<unsigned>(step));
        left -= step;
    }
}

} // namespace

extern "C" PLOTSHOW_REPLACEABLE void Sleep(DWORD milliseconds)
{
    TraceLine trace("Sleep");
    trace.arg(static_cast<long long>(milliseconds));
    wait_milliseconds(milliseconds);
}

extern "C" PLOTSHOW_REPLACEABLE SHORT GetAsyncKeyState(int virtual_key)
{
    TraceLine trace("GetAsyncKeyState");
    trace.arg(virtual_key);
    const int bits = plotshow_key_state(virtual_key);
    // Bit 0x8000 is the sign bit of the 16-bit result, as on the desktop.
    const auto v = static_cast<SHORT>(static_cast<WORD>(bits));
    trace.result(v);
    return v;
}

extern "C" PLOTSHOW_REPLACEABLE BOOL Beep(DWORD frequency, DWORD milliseconds)
{
    TraceLine trace("Beep");
    trace.arg(static_cast<long long>(frequency)).arg(static_cast<long long>(milliseconds));
    wait_milliseconds(milliseconds);
    trace.result(TRUE);
    return TRUE;
}

extern "C" PLOTSHOW_REPLACEABLE int GetSystemMetrics(int index)
{
    TraceLine trace("GetSystemMetrics");
    trace.arg(index);
    int width = 0;
    int height = 0;
    plotshow_desktop_size(&width, &height);
    const int v = index == SM_CXSCREEN ? width : index == SM_CYSCREEN ? height : 0;
    trace.result(v);
    return v;
}
