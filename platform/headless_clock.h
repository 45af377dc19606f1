// The program's own clock for runs without a window. delay advances it
// instead of sleeping, and every poll of input, getch at end of input,
// cleardevice and page flip advances it by a small step, so that waiting
// and animating programs run at full speed and still end: once the clock
// passes its limit the program ends through exit with its last picture.
// With a window, on a terminal, or with GRAPHICS_CLOCK=real, time is the
// real one and there is no limit.
#pragma once

#include <chrono>
#include <cstdint>

namespace plotshow::platform {

struct GraphicsState;

// How the clock was asked to run (GRAPHICS_CLOCK).
enum class ClockChoice { automatic, program, real };

// The clock's part of the session record.
struct ProgramClock {
    bool configured = false; // the environment has been read
    ClockChoice choice = ClockChoice::automatic;
    std::uint64_t limit_ms = 0;   // 0: no limit
    std::uint64_t program_ms = 0; // the program's own time
    std::chrono::steady_clock::time_point real_start{};
};

// What one poll of input, getch at end of input, cleardevice or page flip
// adds to the program's clock.
inline constexpr unsigned clock_step_ms = 10;
// The limit when GRAPHICS_TIME_LIMIT is unset or invalid, in seconds.
inline constexpr unsigned default_time_limit_s = 60;
// Status of a program ended at the limit: the one a time-out gives in the
// shell, so scripts can tell it from the program's own statuses.
inline constexpr int time_limit_status = 124;

// True when time is the program's own (no window open, standard input not
// a terminal, and GRAPHICS_CLOCK not "real"; or GRAPHICS_CLOCK=program).
bool program_clock_runs(GraphicsState& s);

// Milliseconds of the clock in force: the program's own time, or the real
// time since the clock was first used.
std::uint64_t clock_now_ms(GraphicsState& s);

// One poll of input, getch at end of input, cleardevice or page flip: the
// program's clock advances by clock_step_ms; ends the program past the
// limit. Nothing happens on real time.
void advance_clock_on_poll(GraphicsState& s);

// delay: on the program's clock, advances it (ending the program past the
// limit) and returns true; on real time returns false and the caller
// waits.
bool advance_clock_by_delay(GraphicsState& s, unsigned milliseconds);

// On the program's clock, moves it on to at_ms (when it is not there
// yet; ending the program past the limit) and returns true; on real time
// returns false.
bool advance_clock_to(GraphicsState& s, std::uint64_t at_ms);

// Forgets the settings read from the environment, so the next use reads
// them again (tests that change the environment).
void reconfigure_clock(GraphicsState& s);

} // namespace plotshow::platform
