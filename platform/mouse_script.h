// Mouse events from a file for runs without a window (GRAPHICS_EVENTS), so
// that a mouse-driven program can be run and checked headless. Each event
// has a time on the program's clock and is delivered once the clock
// reaches it: queued for ismouseclick and getmouseclick, handed to the
// kind's handler, and moving the pointer that mousex, mousey, the old
// mouse service and GetAsyncKeyState's mouse buttons report.
//
// The file holds one event a line, "TIME KIND X Y": TIME in milliseconds
// of the clock, KIND a name WM_MOUSEMOVE .. WM_MBUTTONDBLCLK, X and Y
// screen pixels. '#' starts a comment; blank lines are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mouse_clicks.h"

namespace plotshow::platform {

struct GraphicsState;
struct MouseState;

struct ScriptedMouseEvent {
    std::uint64_t at_ms = 0;
    int kind_index = 0; // 0 (WM_MOUSEMOVE) .. 9
    int x = 0;
    int y = 0;
};

// What a script's file may hold: larger files are refused whole, events
// past the count are left out, and of the lines that are no event only the
// first few are named (the rest are counted).
inline constexpr std::size_t mouse_script_max_bytes = 4 * 1024 * 1024;
inline constexpr std::size_t mouse_script_max_events = 100'000;
inline constexpr std::size_t mouse_script_bad_lines_named = 10;

struct ParsedMouseScript {
    std::vector<ScriptedMouseEvent> events; // in file order, at most the limit
    std::string named;                      // "NAME:LINE: why\n" for the first bad lines
    std::size_t bad_lines = 0;              // every line that is no event
    std::size_t events_left_out = 0;        // good events past the limit
};

// The events of a script's text, in file order. An event timed before the
// one above it comes right after it.
ParsedMouseScript parse_mouse_script(std::string_view text, std::string_view name,
                                     std::size_t max_events = mouse_script_max_events,
                                     std::size_t bad_lines_named = mouse_script_bad_lines_named);

class MouseScript {
public:
    // Takes the events to play from the start.
    void load(std::vector<ScriptedMouseEvent> events);
    bool active() const { return active_; }

    // Delivers the next event if it is due at now_ms, with coordinates
    // kept on a width x height screen; false when none was due. A handler
    // may call back into the library (even this): each event is taken
    // before its handler runs, and its caller looks again at the session
    // before the next, as the handler may have closed it.
    bool deliver_next(std::uint64_t now_ms, int width, int height);

    MouseClicks& clicks() { return clicks_; }
    // The pointer and the buttons held after the events delivered so far.
    void pointer(MouseState& m) const;
    // GetAsyncKeyState for the mouse buttons' key codes (1 left, 2 right,
    // 4 middle): 0x8000 while held, 1 when pressed since the last question
    // about that button; -1 for other codes.
    int button_state(int virtual_key);
    // The next event still to come; null when none is left.
    const ScriptedMouseEvent* next_event() const { return next_ < events_.size() ? &events_[next_] : nullptr; }
    // The time of the last event; 0 without a script.
    std::uint64_t end_ms() const { return events_.empty() ? 0 : events_.back().at_ms; }

private:
    bool active_ = false;
    std::vector<ScriptedMouseEvent> events_;
    std::size_t next_ = 0;
    MouseClicks clicks_;
    int x_ = 0;
    int y_ = 0;
    int buttons_ = 0; // bit 0 left, bit 1 right, bit 2 middle
    std::array<bool, 3> pressed_{};
};

// Gives the state's script the events of GRAPHICS_EVENTS the first time a
// device without a mouse of its own opens in it. The file is read once per
// process, at the first such opening of any session; every session plays
// the events of that reading. Only a regular file of at most
// mouse_script_max_bytes is read; any other gives one line on standard
// error and no events.
void load_mouse_script_once(GraphicsState& s);

// The mouse events of the session: the device's own, else the script's
// (after delivering what is due), else null.
MouseClicks* session_mouse_clicks(GraphicsState& s);

// Delivers the script's events due by the clock in force; nothing without
// a script or with a device that has a mouse of its own.
void deliver_scripted_mouse(GraphicsState& s);

// getch at the end of input: the clock in force runs to each scripted
// event still to come that a handler takes (the program's clock moves on,
// real time is waited for) and the event is delivered, until none is left,
// the next one has no handler (it and those after it wait for the
// program's polls, at their times), or a handler closed the session.
void play_remaining_scripted_mouse(GraphicsState& s);

} // namespace plotshow::platform
