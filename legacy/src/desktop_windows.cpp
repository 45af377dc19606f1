// windows.h: the desktop's few window calls that programs of the window
// dialect make. The only windows are the desktop, the console (the
// terminal the program runs in) and the thread's graphics windows; a call
// on any other handle fails as on the desktop.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "desktop_queries.h"
#include "graphics.h"
#include "replaceable.h"
#include "trace.h"

using plotshow::platform::TraceLine;

namespace {

// Handles are numbers: the desktop, the console, and graphics window n
// as first_graphics_window + n.
constexpr std::uintptr_t desktop_handle = 0x10;
constexpr std::uintptr_t console_handle = 0x20;
// Graphics handles start above the desktop's 0x10 and the console's 0x20, so the three kinds
// cannot collide while ids are positive: window 1 is 0x1001.
constexpr std::uintptr_t first_graphics_window = 0x1000;
// Highest window id that a handle may carry and that a title search tries; both uses must agree.
constexpr int most_windows_searched = 256;

HWND handle_of(std::uintptr_t number) { return reinterpret_cast<HWND>(number); }
std::uintptr_t number_of(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }
HWND window_handle(int id) { return handle_of(first_graphics_window + static_cast<std::uintptr_t>(id)); }

// Where a graphics window is on the desktop, its screen's size and title.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char* title = nullptr;
};

// Callers take false to mean that no such window is open.
bool place_of(int id, Place& place)
{
    return plotshow_window_place(id, &place.left, &place.top, &place.width, &place.height, &place.title) != 0;
}

// The place of the open graphics window of a handle; false for any
// other handle.
bool graphics_window(HWND window, Place& place)
{
    const std::uintptr_t n = number_of(window);
    // The range is checked before the subtraction, so the id stays within 1 to 256 and fits an
    // int. Handle 0x1003 gives id 3; null, the desktop, the console and 0x1000 itself are refused.
    if (n <= first_graphics_window || n > first_graphics_window + most_windows_searched)
        return false;
    return place_of(static_cast<int>(n - first_graphics_window), place);
}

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

// The null check here covers the rectangle calls, which pass their argument on unchecked.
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

// Lets a call record its result and return it in one statement, so the trace and the caller get
// the same value.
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
    Place place;
    // The lookup serves only to tell whether a current window is open; the handle is built from
    // its real id, not from CURRENT_WINDOW.
    return place_of(CURRENT_WINDOW, place) ? window_handle(getcurrentwindow()) : handle_of(console_handle);
}

extern "C" PLOTSHOW_REPLACEABLE HWND FindWindowA(LPCSTR class_name, LPCSTR title)
{
    TraceLine trace("FindWindowA");
    trace.arg_string(class_name).arg_string(title);
    // The console's class wins whatever the title is, and the comparison is case-sensitive.
    if (class_name != nullptr && std::strcmp(class_name, "ConsoleWindowClass") == 0)
        return handle_of(console_handle);
    // Only a null class with a title goes on to the search, which also keeps a null title out of
    // strcmp.
    if (class_name != nullptr || title == nullptr)
        return nullptr;
    // Ids are tried upwards, so of two windows with the same title the lower id is found.
    for (int id = 1; id <= most_windows_searched; ++id) {
        Place place;
        if (place_of(id, place) && std::strcmp(place.title, title) == 0)
            return window_handle(id);
    }
    return nullptr;
}

extern "C" PLOTSHOW_REPLACEABLE BOOL GetWindowRect(HWND window, RECT* rect)
{
    TraceLine trace("GetWindowRect");
    // The desktop is answered first because graphics_window refuses its handle.
    if (number_of(window) == desktop_handle) {
        const Size d = desktop();
        return traced(trace, fill(rect, 0, 0, d.width, d.height));
    }
    Place place;
    if (!graphics_window(window, place))
        return traced(trace, FALSE);
    // Held as LONG so the sums below are made in that type. A window at left 100 and 640 wide gets
    // right 740, one past its last column.
    const LONG left = place.left;
    const LONG top = place.top;
    return traced(trace, fill(rect, left, top, left + place.width, top + place.height));
}

extern "C" PLOTSHOW_REPLACEABLE BOOL GetClientRect(HWND window, RECT* rect)
{
    TraceLine trace("GetClientRect");
    if (number_of(window) == desktop_handle) {
        const Size d = desktop();
        return traced(trace, fill(rect, 0, 0, d.width, d.height));
    }
    Place place;
    if (!graphics_window(window, place))
        return traced(trace, FALSE);
    return traced(trace, fill(rect, 0, 0, place.width, place.height));
}

extern "C" PLOTSHOW_REPLACEABLE BOOL GetCursorPos(POINT* point)
{
    TraceLine trace("GetCursorPos");
    if (point == nullptr)
        return traced(trace, FALSE);
    // Without an open window nothing is filled: the corner is the desktop's.
    Place place;
    place_of(CURRENT_WINDOW, place);
    // Window position plus pointer position: left 100 and mousex 20 give 120.
    point->x = static_cast<LONG>(place.left) + mousex();
    point->y = static_cast<LONG>(place.top) + mousey();
    return traced(trace, TRUE);
}

extern "C" PLOTSHOW_REPLACEABLE BOOL ScreenToClient(HWND window, POINT* point)
{
    TraceLine trace("ScreenToClient");
    if (point == nullptr)
        return traced(trace, FALSE);
    // Desktop pixels already count from the desktop's own corner, so the point stays as it is.
    if (number_of(window) == desktop_handle)
        return traced(trace, TRUE);
    Place place;
    if (!graphics_window(window, place))
        return traced(trace, FALSE);
    // Changes the caller's point in place, undoing the sum in GetCursorPos: 120 less left 100 is
    // 20. A point left of or above the window comes out negative.
    point->x -= place.left;
    point->y -= place.top;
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
    // The name and flags are only traced, so no combination of them changes the result.
    trace.arg_string(sound).arg(static_cast<long long>(flags));
    (void)module;
    return traced(trace, TRUE);
}
