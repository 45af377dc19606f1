// The program's own clock: settings from the environment, the steps, and
// the end of a program that runs past the limit.
#include "headless_clock.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices.h"
#include "graphics_state.h"
#include "trace.h"

namespace plotshow::platform {
namespace {

ClockChoice clock_choice_from_environment()
{
    const char* value = std::getenv("GRAPHICS_CLOCK");
    if (value == nullptr || *value == '\0')
        return ClockChoice::automatic;
    if (std::strcmp(value, "program") == 0)
        return ClockChoice::program;
    if (std::strcmp(value, "real") == 0)
        return ClockChoice::real;
    std::fprintf(stderr, "graphics: unknown GRAPHICS_CLOCK \"%s\" (use program or real)\n", value);
    return ClockChoice::automatic;
}

// Whole seconds, 0 for no limit. Anything else keeps the default, with one
// line on standard error.
std::uint64_t limit_from_environment()
{
    constexpr std::uint64_t default_ms = std::uint64_t{default_time_limit_s} * 1000;
    const char* value = std::getenv("GRAPHICS_TIME_LIMIT");
    if (value == nullptr || *value == '\0')
        return default_ms;
    char* end = nullptr;
    errno = 0;
    const unsigned long long seconds = std::strtoull(value, &end, 10);
    // A year of the program's time is far beyond any run; larger values
    // would only risk overflow in milliseconds.
    constexpr unsigned long long largest_s = 366ULL * 24 * 3600;
    if (*value < '0' || *value > '9' || *end != '\0' || errno != 0 || seconds > largest_s) {
        std::fprintf(stderr, "graphics: GRAPHICS_TIME_LIMIT \"%s\" is not a number of seconds up to %llu; using %u\n",
                     value, largest_s, default_time_limit_s);
        return default_ms;
    }
    return seconds * 1000;
}

ProgramClock& configured(GraphicsState& s)
{
    ProgramClock& c = s.clock;
    if (!c.configured) {
        c.configured = true;
        c.choice = clock_choice_from_environment();
        c.limit_ms = limit_from_environment();
        c.real_start = std::chrono::steady_clock::now();
    }
    return c;
}

// Ends the program through the normal exit path, so the exit hooks write
// the last picture; the call in progress keeps its trace line ahead of
// whatever the hooks trace.
[[noreturn]] void end_at_limit(const ProgramClock& c)
{
    trace_end_interrupted_call();
    std::fprintf(stderr, "graphics: the program's clock reached its limit of %llu s; ending with the last picture\n",
                 static_cast<unsigned long long>(c.limit_ms / 1000));
    std::exit(time_limit_status);
}

void advance(GraphicsState& s, std::uint64_t milliseconds)
{
    ProgramClock& c = configured(s);
    c.program_ms += milliseconds;
    if (c.limit_ms != 0 && c.program_ms > c.limit_ms)
        end_at_limit(c);
}

} // namespace

bool program_clock_runs(GraphicsState& s)
{
    switch (configured(s).choice) {
    case ClockChoice::program: return true;
    case ClockChoice::real: return false;
    case ClockChoice::automatic: break;
    }
    const bool window = s.device && s.device->has_keys();
    return !window && isatty(STDIN_FILENO) == 0;
}

std::uint64_t clock_now_ms(GraphicsState& s)
{
    if (program_clock_runs(s))
        return s.clock.program_ms;
    const auto elapsed = std::chrono::steady_clock::now() - s.clock.real_start;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void advance_clock_on_poll(GraphicsState& s)
{
    if (program_clock_runs(s))
        advance(s, clock_step_ms);
}

bool advance_clock_by_delay(GraphicsState& s, unsigned milliseconds)
{
    if (!program_clock_runs(s))
        return false;
    advance(s, milliseconds);
    return true;
}

bool advance_clock_to(GraphicsState& s, std::uint64_t at_ms)
{
    if (!program_clock_runs(s))
        return false;
    if (at_ms > s.clock.program_ms)
        advance(s, at_ms - s.clock.program_ms);
    return true;
}

void reconfigure_clock(GraphicsState& s) { s.clock.configured = false; }

} // namespace plotshow::platform
