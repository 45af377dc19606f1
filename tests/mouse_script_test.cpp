// Scripted mouse events for runs without a window: the file's form, and
// their delivery on the program's clock to the click queues, the handlers,
// the pointer and the buttons' key state.
#include <gtest/gtest.h>

#include <graphics.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "desktop_queries.h"
#include "graphics_state.h"
#include "mouse_script.h"
#include "mouse_state.h"
#include "program_run.h"
#include "run_outcome.h"
#include "sessions.h"

using plotshow::platform::parse_mouse_script;
using plotshow::platform::ScriptedMouseEvent;
using plotshow::platform::state;
using plotshow::testing::ScratchFolder;

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    std::vector<ScriptedMouseEvent> events;
    const char* errors;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

bool operator==(const ScriptedMouseEvent& a, const ScriptedMouseEvent& b)
{
    return a.at_ms == b.at_ms && a.kind_index == b.kind_index && a.x == b.x && a.y == b.y;
}

class MouseScriptText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MouseScriptText, GivesTheEventsAndNamesEachBadLine)
{
    const ParseCase& c = GetParam();
    std::string errors;
    const std::vector<ScriptedMouseEvent> events = parse_mouse_script(c.text, "ev", errors);
    EXPECT_EQ(errors, c.errors);
    ASSERT_EQ(events.size(), c.events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_TRUE(events[i] == c.events[i]) << "event " << i << ": " << events[i].at_ms << " "
                                              << events[i].kind_index << " " << events[i].x << " " << events[i].y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MouseScriptText,
    ::testing::Values(
        ParseCase{"every_kind",
                  "0 WM_MOUSEMOVE 1 2\n5 WM_LBUTTONDOWN 3 4\n6 WM_LBUTTONUP 3 4\n7 WM_LBUTTONDBLCLK 3 4\n"
                  "8 WM_RBUTTONDOWN 0 0\n9 WM_RBUTTONUP 0 0\n10 WM_RBUTTONDBLCLK 0 0\n"
                  "11 WM_MBUTTONDOWN 0 0\n12 WM_MBUTTONUP 0 0\n13 WM_MBUTTONDBLCLK 0 0",
                  {{0, 0, 1, 2}, {5, 1, 3, 4}, {6, 2, 3, 4}, {7, 3, 3, 4}, {8, 4, 0, 0}, {9, 5, 0, 0},
                   {10, 6, 0, 0}, {11, 7, 0, 0}, {12, 8, 0, 0}, {13, 9, 0, 0}},
                  ""},
        ParseCase{"comments_blanks_tabs_and_crlf", "# a script\r\n\r\n  100\tWM_MOUSEMOVE  -5 7 # left of the screen\r\n",
                  {{100, 0, -5, 7}}, ""},
        ParseCase{"earlier_time_follows_the_one_before", "50 WM_MOUSEMOVE 1 1\n20 WM_MOUSEMOVE 2 2\n",
                  {{50, 0, 1, 1}, {50, 0, 2, 2}}, ""},
        ParseCase{"bad_lines_are_left_out",
                  "x WM_MOUSEMOVE 1 1\n-3 WM_MOUSEMOVE 1 1\n5 WM_CLICK 1 1\n5 wm_mousemove 1 1\n"
                  "5 WM_MOUSEMOVE 1\n5 WM_MOUSEMOVE 1 y\n5 WM_MOUSEMOVE 1 2 3\n"
                  "99999999999999999999999 WM_MOUSEMOVE 1 1\n6 WM_MOUSEMOVE 9 9\n",
                  {{6, 0, 9, 9}},
                  "ev:1: the time is not a whole number of milliseconds\n"
                  "ev:2: the time is not a whole number of milliseconds\n"
                  "ev:3: the kind is not one of WM_MOUSEMOVE .. WM_MBUTTONDBLCLK\n"
                  "ev:4: the kind is not one of WM_MOUSEMOVE .. WM_MBUTTONDBLCLK\n"
                  "ev:5: x and y are not whole numbers\n"
                  "ev:6: x and y are not whole numbers\n"
                  "ev:7: more than TIME KIND X Y\n"
                  "ev:8: the time is not a whole number of milliseconds\n"},
        ParseCase{"empty", "", {}, ""}));

// A window-dialect screen on the null device, on the program's clock, fed
// with the events of a script file.
class ScriptedSession {
public:
    explicit ScriptedSession(const std::string& script, int width = 200, int height = 100)
    {
        std::ofstream(folder_.file("events")) << script;
        setenv("GRAPHICS_DEVICE", "null", 1);
        setenv("GRAPHICS_CLOCK", "program", 1);
        setenv("GRAPHICS_EVENTS", folder_.file("events").c_str(), 1);
        plotshow::platform::reconfigure_clock(state());
        id_ = initwindow(width, height);
    }
    ~ScriptedSession()
    {
        closegraph();
        unsetenv("GRAPHICS_EVENTS");
        unsetenv("GRAPHICS_CLOCK");
    }
    ScriptedSession(const ScriptedSession&) = delete;
    ScriptedSession& operator=(const ScriptedSession&) = delete;
    int id() const { return id_; }

private:
    ScratchFolder folder_;
    int id_ = -1;
};

struct Seen {
    int calls = 0;
    int x = -1;
    int y = -1;
};
Seen moves;
void on_move(int x, int y)
{
    ++moves.calls;
    moves.x = x;
    moves.y = y;
    // A handler may poll the mouse itself: the event it handles is taken.
    ismouseclick(WM_LBUTTONDOWN);
}

TEST(MouseScript, EventsArriveWhenTheClockReachesThem)
{
    ScriptedSession session("1000 WM_MOUSEMOVE 40 30\n1000 WM_LBUTTONDOWN 41 31\n1500 WM_LBUTTONUP 500 -8\n");
    ASSERT_EQ(session.id(), 1);
    moves = Seen{};
    registermousehandler(WM_MOUSEMOVE, on_move);
    EXPECT_EQ(ismouseclick(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(mousex(), 0);
    delay(900);
    EXPECT_EQ(ismouseclick(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(moves.calls, 0);
    delay(100);
    // The handler ran during the delay, and the move is queued as well.
    EXPECT_EQ(moves.calls, 1);
    EXPECT_EQ(moves.x, 40);
    EXPECT_EQ(moves.y, 30);
    EXPECT_EQ(ismouseclick(WM_MOUSEMOVE), 1);
    int x = 0;
    int y = 0;
    getmouseclick(WM_LBUTTONDOWN, x, y);
    EXPECT_EQ(x, 41);
    EXPECT_EQ(y, 31);
    EXPECT_EQ(mousex(), 41);
    EXPECT_EQ(mousey(), 31);
    // Held since the press, pressed once.
    EXPECT_EQ(plotshow_key_state(1), 0x8001);
    EXPECT_EQ(plotshow_key_state(1), 0x8000);
    EXPECT_EQ(plotshow_key_state(2), 0);
    int buttons = 0;
    EXPECT_EQ(plotshow_mouse_state(&x, &y, &buttons), 1);
    EXPECT_EQ(buttons, 1);
    delay(500);
    // Coordinates are kept on the screen.
    getmouseclick(WM_LBUTTONUP, x, y);
    EXPECT_EQ(x, 199);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(plotshow_key_state(1), 0);
    EXPECT_EQ(ismouseclick(WM_LBUTTONUP), 0);
}

TEST(MouseScript, APollingLoopSeesEveryClickInOrder)
{
    ScriptedSession session("10 WM_RBUTTONDOWN 1 1\n20 WM_RBUTTONDOWN 2 2\n20 WM_RBUTTONDBLCLK 3 3\n");
    std::vector<int> xs;
    for (int polls = 0; polls < 100 && xs.size() < 3; ++polls) {
        int x = 0;
        int y = 0;
        if (ismouseclick(WM_RBUTTONDOWN)) {
            getmouseclick(WM_RBUTTONDOWN, x, y);
            xs.push_back(x);
        }
        if (ismouseclick(WM_RBUTTONDBLCLK)) {
            getmouseclick(WM_RBUTTONDBLCLK, x, y);
            xs.push_back(-x);
        }
    }
    // Each kind has its queue, in the order of the file: the press at 20
    // waits behind the one at 10 while the double click is taken.
    EXPECT_EQ(xs, (std::vector<int>{1, -3, 2}));
}

TEST(MouseScript, AMissingFileSaysSoAndGivesNoClicks)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    setenv("GRAPHICS_EVENTS", "/nonexistent/events", 1);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(initwindow(50, 50), 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read the mouse events of GRAPHICS_EVENTS /nonexistent/events"), std::string::npos)
        << said;
    delay(100);
    EXPECT_EQ(ismouseclick(WM_MOUSEMOVE), 0);
    EXPECT_EQ(mousex(), 0);
    closegraph();
    unsetenv("GRAPHICS_EVENTS");
}

// ---- Handlers that close and open windows ----------------------------------

// A left press handler doing what the case asks, and how often it ran;
// the first of the two windows below.
int left_presses = 0;
void (*on_press_do)() = nullptr;
int first_window = 0;
void on_left_press(int, int)
{
    ++left_presses;
    on_press_do();
}

// Two presses due at once for the second of two windows, whose handler
// runs on_press_do; then the second window is current.
class TwoScriptedWindows {
public:
    explicit TwoScriptedWindows(void (*action)()) : session_("10 WM_LBUTTONDOWN 5 5\n10 WM_LBUTTONDOWN 6 6\n")
    {
        first_window = session_.id();
        initwindow(80, 60);
        left_presses = 0;
        on_press_do = action;
        registermousehandler(WM_LBUTTONDOWN, on_left_press);
    }
    int first() const { return session_.id(); }

private:
    ScriptedSession session_;
};

void close_current_window() { closegraph(CURRENT_WINDOW); }

struct PollCase {
    const char* name;
    void (*poll)();
};

void PrintTo(const PollCase& c, std::ostream* out) { *out << c.name; }

class HandlerClosingItsWindow : public ::testing::TestWithParam<PollCase> {};

// Every call that delivers events finds the window closed, not freed, and
// the closed window gets no more events; the thread goes on with the
// other window, and the closed one's memory is gone once the call returns.
TEST_P(HandlerClosingItsWindow, EndsTheDeliveryToIt)
{
    const TwoScriptedWindows windows(close_current_window);
    for (int polls = 0; polls < 20 && left_presses == 0; ++polls)
        GetParam().poll();
    EXPECT_EQ(left_presses, 1);
    EXPECT_EQ(getcurrentwindow(), windows.first());
    EXPECT_EQ(plotshow_graphics_open(), 1);
    EXPECT_EQ(getmaxx(), 199);
    EXPECT_EQ(plotshow::platform::session_count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Polls, HandlerClosingItsWindow,
    ::testing::Values(PollCase{"delay", [] { delay(20); }},
                      PollCase{"ismouseclick", [] { ismouseclick(WM_MOUSEMOVE); }},
                      PollCase{"getmouseclick",
                               [] {
                                   int x = 0;
                                   int y = 0;
                                   getmouseclick(WM_MOUSEMOVE, x, y);
                               }},
                      // clearmouseclick and the mouse's state leave the clock;
                      // cleardevice moves it without delivering.
                      PollCase{"clearmouseclick",
                               [] {
                                   cleardevice();
                                   clearmouseclick(WM_MOUSEMOVE);
                               }},
                      PollCase{"mousex", [] { mousex(); }}, PollCase{"mousey", [] { mousey(); }},
                      PollCase{"kbhit", [] { kbhit(); }}, PollCase{"swapbuffers", [] { swapbuffers(); }},
                      PollCase{"key_state", [] { plotshow_key_state(1); }},
                      PollCase{"mouse_state",
                               [] {
                                   cleardevice();
                                   plotshow_mouse_state(nullptr, nullptr, nullptr);
                               }}),
    [](const ::testing::TestParamInfo<PollCase>& param_info) { return std::string(param_info.param.name); });

struct ActionCase {
    const char* name;
    void (*action)();
    int presses;       // handler runs in the delay
    int current_width; // getmaxx() + 1 afterwards, 0 when graphics is closed
    int sessions;      // sessions left once the delay returned
};

void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }

class HandlerChangingWindows : public ::testing::TestWithParam<ActionCase> {};

// A window closed in a handler gets no more events, one that stays open
// gets them all, whatever else the handler opened or closed.
TEST_P(HandlerChangingWindows, DeliversOnlyToWindowsStillOpen)
{
    const ActionCase& c = GetParam();
    const TwoScriptedWindows windows(c.action);
    delay(100);
    EXPECT_EQ(left_presses, c.presses);
    EXPECT_EQ(plotshow_graphics_open(), c.current_width > 0 ? 1 : 0);
    if (c.current_width > 0) {
        EXPECT_EQ(getmaxx() + 1, c.current_width);
    }
    EXPECT_EQ(plotshow::platform::session_count(), c.sessions);
    closegraph();
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HandlerChangingWindows,
    ::testing::Values(ActionCase{"close_current", close_current_window, 1, 200, 1},
                      ActionCase{"close_all", [] { closegraph(); }, 1, 0, 1},
                      ActionCase{"open_another", [] { initwindow(30, 20); }, 2, 30, 4},
                      ActionCase{"close_and_open_again",
                                 [] {
                                     closegraph(CURRENT_WINDOW);
                                     initwindow(30, 20);
                                 },
                                 1, 30, 2},
                      ActionCase{"close_the_other_window",
                                 [] { closegraph(first_window); },
                                 2, 80, 1}),
    [](const ::testing::TestParamInfo<ActionCase>& param_info) { return std::string(param_info.param.name); });

} // namespace
