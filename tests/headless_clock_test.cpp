// The program's own clock without a window: what each call adds to it,
// delays that take no wall time, real time on request or on a terminal,
// and kbhit's quiet stretches at end of input.
#include <graphics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "console.h"
#include "graphics_state.h"
#include "headless_clock.h"
#include "standard_input.h"
#include "test_support.h"

using plotshow::platform::clock_step_ms;
using plotshow::platform::ProgramClock;
using plotshow::platform::quiet_stretch_ms;
using plotshow::platform::state;
using plotshow::testing::GraphicsSession;
using plotshow::testing::OpenFile;
using plotshow::testing::Pipe;
using plotshow::testing::PseudoTerminal;
using plotshow::testing::StandardInput;

namespace {

// A fresh clock read from the environment the test sets.
void start_clock(const char* clock, const char* limit)
{
    // A null value removes the variable, so a setting left by an earlier test or by the shell
    // cannot leak in.
    for (const auto& [name, value] : {std::pair{"GRAPHICS_CLOCK", clock}, std::pair{"GRAPHICS_TIME_LIMIT", limit}}) {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Replacing the clock resets the elapsed time and makes the next use read the variables again,
    // so they must be set first.
    state().clock = ProgramClock{};
}

std::uint64_t clock_ms() { return state().clock.program_ms; }

TEST(ProgramClock, EachCallAdvancesItByItsStep)
{
    // /dev/null is at end of input from the first read, so getch returns -1 instead of waiting for
    // a key.
    const OpenFile empty("/dev/null", O_RDONLY);
    const StandardInput input(empty.fd());
    const GraphicsSession graphics;
    struct Case {
        const char* name;
        std::function<void()> call;
        std::uint64_t advance;
    };
    // Polling, clearing and showing a page each cost one step; drawing, choosing the page to draw
    // on and a refused page number cost nothing. A delay costs exactly the time asked for.
    const std::vector<Case> cases{
        {"kbhit", [] { kbhit(); }, clock_step_ms},
        {"getch at end of input", [] { EXPECT_EQ(getch(), -1); }, clock_step_ms},
        {"cleardevice", [] { cleardevice(); }, clock_step_ms},
        {"setvisualpage", [] { setvisualpage(1); }, clock_step_ms},
        {"setactivepage", [] { setactivepage(1); }, 0},
        {"a page out of range", [] { setvisualpage(99); }, 0},
        {"delay", [] { delay(1234); }, 1234},
        {"delay(0)", [] { delay(0); }, 0},
        {"a drawing call", [] { line(0, 0, 9, 9); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting for each case makes the reading below that call's cost alone, not a running
        // total.
        start_clock(nullptr, nullptr);
        c.call();
        EXPECT_EQ(clock_ms(), c.advance);
    }
}

// The byte is written before getch runs, so the call neither waits nor meets the end of input,
// where it would cost a step.
TEST(ProgramClock, GetchWithAKeyWaitingTakesNoStep)
{
    Pipe keys;
    const StandardInput input(keys.read_end());
    start_clock(nullptr, nullptr);
    ASSERT_TRUE(keys.write("a"));
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(clock_ms(), 0U);
}

TEST(ProgramClock, AnHourOfDelayTakesNoWallTime)
{
    const OpenFile empty("/dev/null", O_RDONLY);
    const StandardInput input(empty.fd());
    const GraphicsSession graphics;
    start_clock(nullptr, "0"); // no limit
    const auto start = std::chrono::steady_clock::now();
    // Sixty delays of 60,000 ms add up to 3,600,000 ms on the program's clock, while the steady
    // clock may show at most a small part of that.
    for (int minute = 0; minute < 60; ++minute)
        delay(60 * 1000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(clock_ms(), 3600U * 1000);
}

TEST(ProgramClock, RealTimeOnRequestAndOnATerminal)
{
    const GraphicsSession graphics;
    {
        const OpenFile empty("/dev/null", O_RDONLY);
        const StandardInput input(empty.fd());
        start_clock("real", nullptr);
        const auto start = std::chrono::steady_clock::now();
        delay(30);
        kbhit();
        cleardevice();
        // Only a lower bound is checked, because a sleep can last longer than asked on a busy
        // machine.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30)) << "delay sleeps";
        EXPECT_EQ(clock_ms(), 0U) << "the program's clock stands still";
    }
    {
        // With no variable set, a terminal as standard input selects real time; the value
        // "program" overrides that choice.
        PseudoTerminal pty;
        ASSERT_TRUE(pty.ok());
        const StandardInput input(pty.terminal());
        start_clock(nullptr, nullptr);
        EXPECT_FALSE(plotshow::platform::program_clock_runs(state())) << "a person at a terminal has real time";
        start_clock("program", nullptr);
        EXPECT_TRUE(plotshow::platform::program_clock_runs(state()));
    }
}

TEST(ProgramClock, TheLimitVariableTakesWholeSecondsAndKeepsTheDefaultOtherwise)
{
    constexpr std::uint64_t default_ms = std::uint64_t{plotshow::platform::default_time_limit_s} * 1000;
    struct Case {
        const char* value;
        std::uint64_t limit_ms;
    };
    // Zero turns the limit off, and 31622400 is the largest value accepted; one more falls back to
    // the default, as do signs, fractions, words and leading spaces. In milliseconds that largest
    // value no longer fits 32 bits, hence the ULL.
    for (const Case c : {Case{nullptr, default_ms}, Case{"", default_ms}, Case{"0", 0}, Case{"7", 7000},
                         Case{"31622400", 31622400ULL * 1000}, Case{"31622401", default_ms}, Case{"-1", default_ms},
                         Case{"1.5", default_ms}, Case{"ten", default_ms}, Case{" 5", default_ms}}) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "unset");
        start_clock(nullptr, c.value);
        // Called for its side effect: the limit is taken from the environment when the clock is
        // first used, so without this call limit_ms would not be filled in yet.
        plotshow::platform::program_clock_runs(state());
        EXPECT_EQ(state().clock.limit_ms, c.limit_ms);
    }
}

// ---- End of input --------------------------------------------------------

// kbhit calls until one reports a key, at most limit.
int polls_until_key(int limit)
{
    // The count includes the poll that found the key. Each poll also moves the program's clock by
    // a step, which is what lets a stretch run out.
    for (int polls = 1; polls <= limit; ++polls)
        if (kbhit() != 0)
            return polls;
    return -1;
}

TEST(EndOfInput, KbhitIsQuietForAStretchThenOffersEscapeOnce)
{
    const OpenFile empty("/dev/null", O_RDONLY);
    const StandardInput input(empty.fd());
    const GraphicsSession graphics;
    start_clock(nullptr, nullptr);
    // The number of polls that fills one stretch when nothing else moves the clock; the search
    // below allows ten times as many, so a missing key fails the test instead of hanging it.
    constexpr int polls_per_stretch = static_cast<int>(quiet_stretch_ms / clock_step_ms);
    // The first stretch starts at the first poll that meets the end of
    // input; each later one when getch takes the offered key.
    std::uint64_t stretch_start = clock_step_ms;
    for (int stretch = 0; stretch < 3; ++stretch) {
        SCOPED_TRACE(stretch);
        EXPECT_GT(polls_until_key(10 * polls_per_stretch), 0);
        EXPECT_GE(clock_ms(), stretch_start + quiet_stretch_ms);
        EXPECT_LT(clock_ms(), stretch_start + quiet_stretch_ms + clock_step_ms) << "offered as soon as it passed";
        EXPECT_NE(kbhit(), 0) << "the key waits until getch takes it";
        EXPECT_EQ(getch(), plotshow::platform::end_of_input_key);
        // Taken right after getch, because the next stretch counts from here; the steps spent
        // below already belong to it.
        stretch_start = clock_ms();
        // A drain loop ends at once.
        int drained = 0;
        // The cap of 10 ends the loop even if a key were offered at every poll.
        while (kbhit() != 0 && drained < 10) {
            getch();
            ++drained;
        }
        EXPECT_EQ(drained, 0);
        // This extra getch must not restart the stretch: the next round still measures from the
        // same stretch_start.
        EXPECT_EQ(getch(), -1) << "getch itself never waits for the stretch";
    }
}

TEST(EndOfInput, TheTraceOfAStretchIsTheSameEveryRun)
{
    std::vector<std::string> runs[2];
    for (std::vector<std::string>& lines : runs) {
        const OpenFile empty("/dev/null", O_RDONLY);
        const StandardInput input(empty.fd());
        const GraphicsSession graphics;
        start_clock(nullptr, nullptr);
        plotshow::testing::TraceCapture capture;
        // Each round costs one polling step plus 15 ms, all on the program's clock, so the number
        // of rounds does not depend on the machine's speed.
        while (kbhit() == 0)
            delay(15);
        getch();
        lines = capture.take();
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Stops the test before back() could be called on an empty list.
    ASSERT_GE(runs[0].size(), 2U);
    EXPECT_EQ(runs[0].back(), "getch() = 27");
}

} // namespace
