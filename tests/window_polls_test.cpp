// The window dialect's mouse, key state and swapbuffers through the public
// calls: what a run without a window answers and what each poll adds to
// the program's clock, polling loops that end at the clock's limit, the
// clicks a device with a mouse queues per kind, and the page swap.
#include <graphics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "child_cases.h"
#include "desktop_queries.h"
#include "devices.h"
#include "graphics_state.h"
#include "headless_clock.h"
#include "program_run.h"
#include "screen_view.h"
#include "test_support.h"

using plotshow::platform::clock_step_ms;
using plotshow::platform::GraphicsState;
using plotshow::platform::MouseClicks;
using plotshow::platform::MouseState;
using plotshow::platform::ProgramClock;
using plotshow::platform::state;
using plotshow::platform::time_limit_status;
using plotshow::testing::ChildCase;
using plotshow::testing::GraphicsSession;
using plotshow::testing::ScratchFolder;
using plotshow::testing::TraceCapture;

namespace {

// ---- Loops that only poll, run as children ---------------------------------

void open_graphics()
{
    // The driver is the same for every child; the device comes from GRAPHICS_DEVICE, which the
    // parent test sets.
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
}

// No click ever arrives on the null device, so the loop can end only because ismouseclick itself
// moves the clock on until the time limit ends the process.
void wait_for_a_click()
{
    open_graphics();
    while (!ismouseclick(WM_LBUTTONDOWN)) {
    }
}

// Two polls a round, mousex first. That order decides which of them meets the limit and so the
// count the parent expects.
void follow_the_pointer()
{
    open_graphics();
    for (;;) {
        const int x = mousex();
        const int y = mousey();
        putpixel(x, y, WHITE);
    }
}

// Tests the held bit alone, as a program waiting for a key to be down would; without a window it
// stays 0.
void wait_for_a_held_key()
{
    open_graphics();
    while ((plotshow_key_state('Q') & 0x8000) == 0) {
    }
}

void swap_forever()
{
    open_graphics();
    setactivepage(1);
    for (;;) {
        cleardevice();
        swapbuffers();
    }
}

// Every call finds an empty queue and must still move the clock, or a loop that only takes clicks
// would never end.
void take_clicks_forever()
{
    open_graphics();
    int x = 0;
    int y = 0;
    for (;;)
        getmouseclick(WM_RBUTTONUP, x, y);
}

const ChildCase child_cases[] = {
    {"wait_for_a_click", wait_for_a_click},       {"follow_the_pointer", follow_the_pointer},
    {"wait_for_a_held_key", wait_for_a_held_key}, {"swap_forever", swap_forever},
    {"take_clicks_forever", take_clicks_forever},
};
// Initialised before main, so a process started as a child runs its case instead of the tests. In
// an ordinary run it comes back and the tests go ahead.
const bool child_checked = plotshow::testing::run_child_case_if_asked(child_cases);

// Puts the program's clock back to 0 and removes the two variables that could change how it runs,
// so that a test measures only its own calls.
void restart_clock()
{
    unsetenv("GRAPHICS_CLOCK");
    unsetenv("GRAPHICS_TIME_LIMIT");
    state().clock = ProgramClock{};
}

// ---- Without a window --------------------------------------------------------

TEST(HeadlessMouse, EachPollAnswersNothingAndStepsTheClock)
{
    const GraphicsSession graphics;
    struct Case {
        const char* name;
        std::function<int()> call;
        int answer;
        std::uint64_t advance;
    };
    // Begins at 5 so that the -1 getmouseclick gives must really have been written.
    int x = 5;
    int y = 5;
    // The six calls that programs repeat in waiting loops each cost one step. Clearing a queue and
    // setting a handler wait for nothing and cost none. For getmouseclick both outputs are folded
    // into one number: -1 * 1000 + -1 = -1001.
    const std::vector<Case> cases{
        {"ismouseclick", [] { return ismouseclick(WM_LBUTTONDOWN); }, 0, clock_step_ms},
        {"getmouseclick", [&] { getmouseclick(WM_MOUSEMOVE, x, y); return x * 1000 + y; }, -1001, clock_step_ms},
        {"mousex", [] { return mousex(); }, 0, clock_step_ms},
        {"mousey", [] { return mousey(); }, 0, clock_step_ms},
        {"key state", [] { return plotshow_key_state(0x25); }, 0, clock_step_ms},
        {"swapbuffers", [] { swapbuffers(); return 0; }, 0, clock_step_ms},
        {"clearmouseclick", [] { clearmouseclick(WM_LBUTTONDOWN); return 0; }, 0, 0},
        {"registermousehandler", [] { registermousehandler(WM_LBUTTONUP, nullptr); return 0; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarted for each case, so program_ms is the advance of that single call and not a
        // running sum.
        restart_clock();
        EXPECT_EQ(c.call(), c.answer);
        EXPECT_EQ(state().clock.program_ms, c.advance);
        EXPECT_EQ(graphresult(), grOk);
    }
}

TEST(HeadlessMouse, NumbersBeyondTheMouseKindsAreRefused)
{
    const GraphicsSession graphics;
    // The first two are the neighbours of the valid range 0x200 to 0x209. The result is read after
    // each call because reading it clears the error, so every call has to set its own.
    for (const int kind : {0x1FF, 0x20A, 0, -1}) {
        SCOPED_TRACE(kind);
        int x = 0;
        int y = 0;
        EXPECT_EQ(ismouseclick(kind), 0);
        EXPECT_EQ(graphresult(), grError);
        getmouseclick(kind, x, y);
        EXPECT_EQ(graphresult(), grError);
        // A refused kind still gets -1, -1, the same answer as an empty queue.
        EXPECT_EQ(x, -1);
        EXPECT_EQ(y, -1);
        clearmouseclick(kind);
        EXPECT_EQ(graphresult(), grError);
        registermousehandler(kind, nullptr);
        EXPECT_EQ(graphresult(), grError);
    }
    // The first and the last valid kind, to show that the range check does not cut off its own
    // ends.
    for (const int kind : {WM_MOUSEMOVE, WM_MBUTTONDBLCLK}) {
        EXPECT_EQ(ismouseclick(kind), 0);
        EXPECT_EQ(graphresult(), grOk) << kind;
    }
}

TEST(HeadlessMouse, TheDesktopHasItsDefaultSizeWithoutAWindow)
{
    int width = 0;
    int height = 0;
    // Asked without a graphics session of its own; the second call below shows that either output
    // may be left out with a null pointer.
    plotshow_desktop_size(&width, &height);
    EXPECT_EQ(width, PLOTSHOW_DEFAULT_DESKTOP_WIDTH);
    EXPECT_EQ(height, PLOTSHOW_DEFAULT_DESKTOP_HEIGHT);
    plotshow_desktop_size(nullptr, nullptr);
}

TEST(HeadlessMouse, PollingLoopsEndAtTheClocksLimit)
{
    // A second of the program's clock is 100 polls; the one past it ends
    // the program, its trace line cut short before its result.
    struct Case {
        const char* child;
        const char* poll;
        long polls;
    };
    // One step past the limit: with 100 polls in 1000 ms this is 101, and the last poll counted is
    // the one during which the process ends.
    const long past_limit = 1000 / static_cast<long>(clock_step_ms) + 1;
    // Loops with a single poll get the full 101. follow_the_pointer alternates mousex and mousey,
    // so the odd steps are mousex: 101 / 2 + 1 = 51. In swap_forever the cleardevice of each round
    // takes the other half of the steps and comes first, leaving 101 / 2 = 50 swaps.
    const Case cases[] = {
        {"wait_for_a_click", "ismouseclick(513)", past_limit},
        {"follow_the_pointer", "mousex()", past_limit / 2 + 1},
        {"take_clicks_forever", "getmouseclick(517)", past_limit},
        {"swap_forever", "swapbuffers()", past_limit / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        ScratchFolder scratch;
        const std::string trace = scratch.file("trace.txt");
        // The limit of 1 is a second of the program's clock; the 30 is the test's own time-out,
        // which is reached only if a poll fails to move that clock.
        const auto run = plotshow::testing::run_child(
            c.child, {"GRAPHICS_DEVICE=null", "GRAPHICS_TIME_LIMIT=1", "GRAPHICS_TRACE=" + trace}, 30);
        ASSERT_TRUE(run.exited) << (run.timed_out ? "still polling at the test's own time-out" : "died");
        EXPECT_EQ(run.status, time_limit_status);
        long polls = 0;
        // Compares only the start of the line, so the last poll, whose line has no result, is
        // counted like the others.
        for (const std::string& line : plotshow::testing::read_lines(trace))
            polls += line.rfind(c.poll, 0) == 0 ? 1 : 0;
        EXPECT_EQ(polls, c.polls);
    }
    // The key state is no graphics call: it leaves no trace line, so only
    // its end is checked.
    const auto run = plotshow::testing::run_child("wait_for_a_held_key", {"GRAPHICS_DEVICE=null", "GRAPHICS_TIME_LIMIT=1"}, 30);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, time_limit_status);
}

// ---- A device with a mouse -----------------------------------------------------

// Keeps clicks as a window does, with a pointer and key bits the test sets,
// and counts the refreshes that take the window's events.
class MouseDevice final : public plotshow::platform::Device {
public:
    void before_key(const GraphicsState&) override {}
    void refresh(const GraphicsState&) override { ++refreshes; }
    void close(const GraphicsState&) override {}
    // Returning true tells the caller that there is a pointer to read; the position is whatever
    // the test left in pointer.
    bool mouse(const GraphicsState&, MouseState& m) override
    {
        m = pointer;
        return true;
    }
    // Hands out the device's own queues, so the public calls take from the same object that a test
    // records into.
    MouseClicks* mouse_clicks() override { return &clicks; }
    int key_state(const GraphicsState&, int virtual_key) override { return virtual_key == 'Q' ? 0x8001 : 0; }

    MouseClicks clicks;
    MouseState pointer{17, 23, 1};
    int refreshes = 0;
};

class WithAMouse : public ::testing::Test {
protected:
    // The graphics member is built before this body runs, so the session is already open when its
    // device is replaced. The raw pointer is kept before the move because state() owns the device
    // from then on.
    WithAMouse()
    {
        auto owned = std::make_unique<MouseDevice>();
        device = owned.get();
        state().device = std::move(owned);
    }
    GraphicsSession graphics;
    MouseDevice* device = nullptr;
};

// Does nothing; the tests need only its address.
void note_click(int, int) {}

TEST_F(WithAMouse, ClicksComeOutOfTheirOwnKindsQueueOldestFirst)
{
    device->clicks.record(1, 3, 4);
    device->clicks.record(1, 5, 6);
    device->clicks.record(4, 7, 8);
    EXPECT_EQ(ismouseclick(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(ismouseclick(WM_RBUTTONDOWN), 1);
    EXPECT_EQ(ismouseclick(WM_LBUTTONUP), 0);
    // At least three, one for each ismouseclick above, and not exactly three, because other calls
    // may refresh the device too.
    EXPECT_GE(device->refreshes, 3) << "every poll takes the window's events first";
    int x = 0;
    int y = 0;
    getmouseclick(WM_LBUTTONDOWN, x, y);
    // Both coordinates in one number: (3, 4) gives 304, so a swapped pair or the later click (5,
    // 6) would show. Asking with ismouseclick beforehand must not have taken the event.
    EXPECT_EQ(x * 100 + y, 304);
    getmouseclick(WM_LBUTTONDOWN, x, y);
    EXPECT_EQ(x * 100 + y, 506);
    getmouseclick(WM_LBUTTONDOWN, x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(ismouseclick(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(ismouseclick(WM_RBUTTONDOWN), 1) << "the right button's queue is its own";
}

TEST_F(WithAMouse, ClearForgetsOneKindOnly)
{
    device->clicks.record(0, 1, 1);
    device->clicks.record(2, 2, 2);
    clearmouseclick(WM_MOUSEMOVE);
    EXPECT_EQ(ismouseclick(WM_MOUSEMOVE), 0);
    EXPECT_EQ(ismouseclick(WM_LBUTTONUP), 1);
}

TEST_F(WithAMouse, PointerHandlersAndKeysComeFromTheDevice)
{
    EXPECT_EQ(mousex(), 17);
    EXPECT_EQ(mousey(), 23);
    registermousehandler(WM_MBUTTONDOWN, note_click);
    // The middle button's press is 0x207, index 7. Index 6 is the neighbouring kind and must stay
    // without a handler.
    EXPECT_EQ(device->clicks.handler(7), &note_click);
    EXPECT_EQ(device->clicks.handler(6), nullptr);
    registermousehandler(WM_MBUTTONDOWN, nullptr);
    EXPECT_EQ(device->clicks.handler(7), nullptr);
    EXPECT_EQ(plotshow_key_state('Q'), 0x8001);
    EXPECT_EQ(plotshow_key_state('W'), 0);
}

TEST_F(WithAMouse, EveryCallIsTracedWithWhatItGave)
{
    // Recorded directly on the device and before the capture begins, so it leaves no line in the
    // trace.
    device->clicks.record(1, 3, 4);
    TraceCapture capture;
    int x = 0;
    int y = 0;
    ismouseclick(WM_LBUTTONDOWN);
    getmouseclick(WM_LBUTTONDOWN, x, y);
    getmouseclick(WM_LBUTTONDOWN, x, y);
    clearmouseclick(WM_RBUTTONUP);
    mousex();
    mousey();
    registermousehandler(WM_LBUTTONDBLCLK, note_click);
    swapbuffers();
    // The first getmouseclick takes the one click and the second shows the empty answer. The
    // handler is traced as 1 and not as an address, which could differ from run to run.
    const std::vector<std::string> expected{
        "ismouseclick(513) = 1",      "getmouseclick(513) = {3,4}", "getmouseclick(513) = {-1,-1}",
        "clearmouseclick(517)",       "mousex() = 17",              "mousey() = 23",
        "registermousehandler(515,1)", "swapbuffers()",
    };
    EXPECT_EQ(capture.take(), expected);
}

// ---- swapbuffers ---------------------------------------------------------------

TEST(SwapBuffers, ShowsThePageDrawnAndDrawsOnThePageShown)
{
    const GraphicsSession graphics;
    setactivepage(1);
    putpixel(5, 5, YELLOW);
    swapbuffers();
    EXPECT_EQ(getvisualpage(), 1);
    EXPECT_EQ(getactivepage(), 0);
    // Read from the shown screen and not with getpixel, which reads the active page and would now
    // look at page 0.
    EXPECT_EQ(plotshow::platform::shown_screen(state()).row(5)[5], YELLOW);
    putpixel(6, 6, RED);
    EXPECT_EQ(plotshow::platform::shown_screen(state()).row(6)[6], BLACK) << "drawing goes to the hidden page";
    swapbuffers();
    EXPECT_EQ(getvisualpage(), 0);
    EXPECT_EQ(getactivepage(), 1);
    EXPECT_EQ(plotshow::platform::shown_screen(state()).row(6)[6], RED);
    // After the second swap page 1 is active again, so getpixel finds the yellow pixel of the
    // first round: swapping exchanges the page numbers and copies no picture.
    EXPECT_EQ(getpixel(5, 5), static_cast<unsigned>(YELLOW)) << "page 1 kept its picture";
}

TEST(SwapBuffers, OnePageBothDrawnAndShownStaysSo)
{
    const GraphicsSession graphics;
    // Both pages are 0 here, so exchanging them changes nothing, and a program that never chose a
    // second page keeps its drawing on view.
    putpixel(1, 1, GREEN);
    swapbuffers();
    EXPECT_EQ(getvisualpage(), 0);
    EXPECT_EQ(getactivepage(), 0);
    EXPECT_EQ(getpixel(1, 1), static_cast<unsigned>(GREEN));
}

TEST(SwapBuffers, ClosedGraphicsIsRefused)
{
    // Closes whatever session an earlier test may have left, so the swap certainly meets closed
    // graphics.
    closegraph();
    swapbuffers();
    EXPECT_EQ(graphresult(), grNoInitGraph);
}

} // namespace
