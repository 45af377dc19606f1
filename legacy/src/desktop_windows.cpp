// windows.h: the desktop's few window calls that programs of the window
// dialect make. The only windows are the desktop, the console (the
// terminal the program runs in) and the thread's graphics windows; a call
// on any other handle fails as on the desktop.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "desktop_queries.h"
#include "graphics.h"
#include "graphics_state.h"
#include "replaceable.h"
#include "sessions.h"
#include "trace.h"

using namespace plotshow::platform;

namespace {

// Handles are numbers: the desktop, the console, and graphics window n
// as first_graphics_window + n.
constexpr std::uintptr_t desktop_handle = 0x10;
constexpr std::uintptr_t console_handle = 0x20;
constexpr std::uintptr_t first_graphics_window = 0x1000;
constexpr int most_windows_searched = 256;

HWND handle_of(std::uintptr_t number) { return reinterpret_cast<HWND>(number); }
std::uintptr_t number_of(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// The open graphics window of a handle, or null.
GraphicsState* graphics_window(HWND window)
{
    const std::uintptr_t n = number_of(window);
    if (n <= first_graphics_window || n > first_graphics_window + most_windows_searched)
        return nullptr;
    GraphicsState* s = thread_session(static_cast<int>(n - first_graphics_window));
    return s != nullptr && s->open ? s : nullptr;
}

HWND handle_of(const GraphicsState& s) { return handle_of(first_graphics_window + static_cast<std::uintptr_t>(s.number)); }

struct Size {
    int width = 0;
    int height = 0;
};

Size desktop()
{
    Size d;
    plotshow_desktop_size(&d.width, &d.height);
    return d;
}

// Where a window asked to be on the desktop: initwindow's corner, or
// centred for the screens of initgraph.
void window_corner(const GraphicsState& s, LONG& left, LONG& top)
{
    if (s.rgb_pixels) {
        left = s.window_left;
        top = s.window_top;
        return;
    }
    const Size d = desktop();
    left = (d.width - s.screen_width()) / 2;
    top = (d.height - s.screen_height()) / 2;
}

const char* title_of(const GraphicsState& s)
{
    return s.rgb_pixels && !s.window_title.empty() ? s.window_title.c_str() : program_invocation_short_name;
}

BOOL fill(RECT* rect, LONG left, LONG top, LONG right, LONG bottom)
{
    if (rect == nullptr)
        return FALSE;
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
    return TRUE;
}

BOOL traced(TraceLine& trace, BOOL v)
{
    trace.result(v);
    return v;
}

} // namespace

extern "C" PLOTSHOW_REPLACEABLE HWND GetDesktopWindow(void)
{
    TraceLine trace("GetDesktopWindow");
    return handle_of(desktop_handle);
}

extern "C" PLOTSHOW_REPLACEABLE HWND GetConsoleWindow(void)
{
    TraceLine trace("GetConsoleWindow");
    return handle_of(console_handle);
}

extern "C" PLOTSHOW_REPLACEABLE HWND GetForegroundWindow(void)
{
    TraceLine trace("GetForegroundWindow");
    GraphicsState& s = state();
    return s.open ? handle_of(s) : handle_of(console_handle);
}

extern "C" PLOTSHOW_REPLACEABLE HWND FindWindowA(LPCSTR class_name, LPCSTR title)
{
    TraceLine trace("FindWindowA");
    trace.arg_string(class_name).arg_string(title);
    if (class_name != nullptr && std::strcmp(class_name, "ConsoleWindowClass") == 0)
        return handle_of(console_handle);
    if (class_name != nullptr || title == nullptr)
        return nullptr;
    for (int n = 1; n <= most_windows_searched; ++n) {
        const GraphicsState* s = thread_session(n);
        if (s != nullptr && s->open && std::strcmp(title_of(*s), title) == 0)
            return handle_of(*s);
    }
    return nullptr;
}

extern "C" PLOTSHOW_REPLACEABLE BOOL GetWindowRect(HWND window, RECT* rect)
{
    TraceLine trace("GetWindowRect");
    if (number_of(window) == desktop_handle) {
        const Size d = desktop();
        return traced(trace, fill(rect, 0, 0, d.width, d.height));
    }
    const GraphicsState* s = graphics_window(window);
    if (s == nullptr)
        return traced(trace, FALSE);
    LONG left = 0;
    LONG top = 0;
    window_corner(*s, left, top);
    return traced(trace, fill(rect, left, top, left + s->screen_width(), top + s->screen_height()));
}

extern "C" PLOTSHOW_REPLACEABLE BOOL GetClientRect(HWND window, RECT* rect)
{
    TraceLine trace("GetClientRect");
    if (number_of(window) == desktop_handle) {
        const Size d = desktop();
        return traced(trace, fill(rect, 0, 0, d.width, d.height));
    }
    const GraphicsState* s = graphics_window(window);
    if (s == nullptr)
        return traced(trace, FALSE);
    return traced(trace, fill(rect, 0, 0, s->screen_width(), s->screen_height()));
}

extern "C" PLOTSHOW_REPLACEABLE BOOL GetCursorPos(POINT* point)
{
    TraceLine trace("GetCursorPos");
    if (point == nullptr)
        return traced(trace, FALSE);
    GraphicsState& s = state();
    LONG left = 0;
    LONG top = 0;
    if (s.open)
        window_corner(s, left, top);
    point->x = left + mousex();
    point->y = top + mousey();
    return traced(trace, TRUE);
}

extern "C" PLOTSHOW_REPLACEABLE BOOL ScreenToClient(HWND window, POINT* point)
{
    TraceLine trace("ScreenToClient");
    if (point == nullptr)
        return traced(trace, FALSE);
    if (number_of(window) == desktop_handle)
        return traced(trace, TRUE);
    const GraphicsState* s = graphics_window(window);
    if (s == nullptr)
        return traced(trace, FALSE);
    LONG left = 0;
    LONG top = 0;
    window_corner(*s, left, top);
    point->x -= left;
    point->y -= top;
    return traced(trace, TRUE);
}

extern "C" PLOTSHOW_REPLACEABLE BOOL ShowWindow(HWND window, int command)
{
    TraceLine trace("ShowWindow");
    trace.arg(command);
    (void)window;
    return traced(trace, FALSE);
}

extern "C" PLOTSHOW_REPLACEABLE BOOL AllocConsole(void)
{
    TraceLine trace("AllocConsole");
    return traced(trace, FALSE);
}

extern "C" PLOTSHOW_REPLACEABLE BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags)
{
    TraceLine trace("PlaySoundA");
    trace.arg_string(sound).arg(static_cast<long long>(flags));
    (void)module;
    return traced(trace, TRUE);
}
