// Scripted mouse events for runs without a window: the file's form, and
// their delivery on the program's clock to the click queues, the handlers,
// the pointer and the buttons' key state.
#include <gtest/gtest.h>

#include <graphics.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "desktop_queries.h"
#include "graphics_state.h"
#include "mouse_script.h"
#include "mouse_state.h"
#include "program_run.h"
#include "run_outcome.h"
#include "sessions.h"
#include "standard_input.h"

using plotshow::platform::parse_mouse_script;
using plotshow::platform::ParsedMouseScript;
using plotshow::platform::ScriptedMouseEvent;
using plotshow::platform::state;
using plotshow::testing::OpenFile;
using plotshow::testing::ScratchFolder;
using plotshow::testing::StandardInput;

namespace {

// One script text with the events and the complete error text it must give. Each event is written
// as time, kind index, x and y, the order in which the initialisers below fill it.
struct ParseCase {
    const char* name;
    const char* text;
    std::vector<ScriptedMouseEvent> events;
    const char* errors;
};

// GoogleTest calls this to show the parameter; without it a failing case would be printed as raw
// bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

// GoogleTest's own comparison looks in the event's namespace and would not find this operator, so
// the test below applies it itself inside EXPECT_TRUE.
bool operator==(const ScriptedMouseEvent& a, const ScriptedMouseEvent& b)
{
    return a.at_ms == b.at_ms && a.kind_index == b.kind_index && a.x == b.x && a.y == b.y;
}

class MouseScriptText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MouseScriptText, GivesTheEventsAndNamesEachBadLine)
{
    const ParseCase& c = GetParam();
    const ParsedMouseScript parsed = parse_mouse_script(c.text, "ev");
    const std::vector<ScriptedMouseEvent>& events = parsed.events;
    EXPECT_EQ(parsed.named, c.errors);
    EXPECT_EQ(parsed.bad_lines, static_cast<std::size_t>(std::count(c.errors, c.errors + std::strlen(c.errors), '\n')));
    EXPECT_EQ(parsed.events_left_out, 0u);
    ASSERT_EQ(events.size(), c.events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_TRUE(events[i] == c.events[i]) << "event " << i << ": " << events[i].at_ms << " "
                                              << events[i].kind_index << " " << events[i].x << " " << events[i].y;
    }
}

// The kind index follows the order in the first case: 0 for a move, then press, release and double
// click for the left (1 to 3), right (4 to 6) and middle button (7 to 9). That case also ends
// without a line break, so the last line must count all the same. A time of 20 after one of 50
// becomes 50, which keeps the times from running backwards. A time too large to hold is reported
// like one that is no number.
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

TEST(MouseScriptText, CountsTheBadLinesAndTheEventsPastItsLimits)
{
    // At most two events and one bad line named; a bad line past the
    // event limit is still a bad line.
    const ParsedMouseScript parsed = parse_mouse_script(
        "1 WM_MOUSEMOVE 1 1\nbad\n2 WM_MOUSEMOVE 2 2\n3 WM_MOUSEMOVE 3 3\nworse\n4 WM_MOUSEMOVE 4 4\n", "ev", 2, 1);
    ASSERT_EQ(parsed.events.size(), 2u);
    EXPECT_EQ(parsed.events[1].x, 2);
    EXPECT_EQ(parsed.named, "ev:2: the time is not a whole number of milliseconds\n");
    EXPECT_EQ(parsed.bad_lines, 2u);
    EXPECT_EQ(parsed.events_left_out, 2u);
}

// A window-dialect screen on the null device, on the program's clock, fed
// with the events of a script file.
class ScriptedSession {
public:
    explicit ScriptedSession(const std::string& script, int width = 200, int height = 100)
    {
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before initwindow runs.
        std::ofstream(folder_.file("events")) << script;
        setenv("GRAPHICS_DEVICE", "null", 1);
        // Set before reconfigure_clock, which switches to the program's clock; from then on delay
        // moves time forward and the due times in the script can be met exactly.
        setenv("GRAPHICS_CLOCK", "program", 1);
        setenv("GRAPHICS_EVENTS", folder_.file("events").c_str(), 1);
        plotshow::platform::reconfigure_clock(state());
        id_ = initwindow(width, height);
    }
    // Closes the window first and then removes the variables, so that later tests start without a
    // script. The folder is a member and is deleted only after this body has run.
    ~ScriptedSession()
    {
        closegraph();
        unsetenv("GRAPHICS_EVENTS");
        unsetenv("GRAPHICS_CLOCK");
    }
    // A copy would close the window and clear the variables a second time.
    ScriptedSession(const ScriptedSession&) = delete;
    ScriptedSession& operator=(const ScriptedSession&) = delete;
    int id() const { return id_; }

private:
    ScratchFolder folder_;
    int id_ = -1;
};

// What the move handler saw last. The -1 start values are no screen position, so they differ from
// any delivered move.
struct Seen {
    int calls = 0;
    int x = -1;
    int y = -1;
};
// Global because a mouse handler is a plain function and cannot carry its own data; a test resets
// it before registering on_move.
Seen moves;
// The press polled here must survive the poll: ismouseclick only looks at the queue, and the test
// takes the same press later with getmouseclick.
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
    // The move and the press share a due time, so they must be delivered in file order; the
    // release lies off the 200 x 100 screen.
    ScriptedSession session("1000 WM_MOUSEMOVE 40 30\n1000 WM_LBUTTONDOWN 41 31\n1500 WM_LBUTTONUP 500 -8\n");
    ASSERT_EQ(session.id(), 1);
    moves = Seen{};
    registermousehandler(WM_MOUSEMOVE, on_move);
    EXPECT_EQ(ismouseclick(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(mousex(), 0);
    // Stops 100 ms short of the first events, so nothing may have arrived; the next delay brings
    // the clock to 1000.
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
    // The pointer is at the press, 41, and not at the move, 40, because the press was delivered
    // last.
    EXPECT_EQ(mousex(), 41);
    EXPECT_EQ(mousey(), 31);
    // Held since the press, pressed once.
    EXPECT_EQ(plotshow_key_state(1), 0x8001);
    // Reading the state used up the low bit, which reports a new press; the high bit stays as long
    // as the button is held.
    EXPECT_EQ(plotshow_key_state(1), 0x8000);
    EXPECT_EQ(plotshow_key_state(2), 0);
    int buttons = 0;
    EXPECT_EQ(plotshow_mouse_state(&x, &y, &buttons), 1);
    EXPECT_EQ(buttons, 1);
    delay(500);
    // Coordinates are kept on the screen.
    getmouseclick(WM_LBUTTONUP, x, y);
    // The release at (500,-8) is moved to the nearest edge: x to 199, the last column, and y to 0.
    EXPECT_EQ(x, 199);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(plotshow_key_state(1), 0);
    // getmouseclick above removed the only release from its queue.
    EXPECT_EQ(ismouseclick(WM_LBUTTONUP), 0);
}

TEST(MouseScript, APollingLoopSeesEveryClickInOrder)
{
    ScriptedSession session("10 WM_RBUTTONDOWN 1 1\n20 WM_RBUTTONDOWN 2 2\n20 WM_RBUTTONDBLCLK 3 3\n");
    std::vector<int> xs;
    // There is no delay in the loop, so the events must become due while the program only polls.
    // The limit of 100 passes ends the loop if a click never comes.
    for (int polls = 0; polls < 100 && xs.size() < 3; ++polls) {
        int x = 0;
        int y = 0;
        if (ismouseclick(WM_RBUTTONDOWN)) {
            getmouseclick(WM_RBUTTONDOWN, x, y);
            xs.push_back(x);
        }
        if (ismouseclick(WM_RBUTTONDBLCLK)) {
            getmouseclick(WM_RBUTTONDBLCLK, x, y);
            // A negative x marks a double click, so one list records the order across both queues.
            xs.push_back(-x);
        }
    }
    // Each kind has its queue, in the order of the file: the press at 20
    // waits behind the one at 10 while the double click is taken.
    EXPECT_EQ(xs, (std::vector<int>{1, -3, 2}));
}

// ---- Waiting for a key at the end of input --------------------------------

struct PressSeen {
    int x;
    std::uint64_t at_ms;
    bool operator==(const PressSeen&) const = default;
};
std::vector<PressSeen> presses_seen;
void note_press(int x, int y)
{
    presses_seen.push_back({x, plotshow::platform::clock_now_ms(state())});
    putpixel(x, y, WHITE);
}

// A program drawn by its handler that just waits for a key: getch lets the
// clock run to every event still to come that a handler takes, then tells
// the end of input. An event without a handler is the program's to poll:
// it and those after it wait for their times.
TEST(MouseScript, GetchAtTheEndOfInputPlaysTheEventsStillToCome)
{
    const OpenFile empty("/dev/null", O_RDONLY);
    const StandardInput input(empty.fd());
    ScriptedSession session("100 WM_LBUTTONDOWN 1 1\n5000 WM_LBUTTONDOWN 2 2\n30000 WM_LBUTTONDOWN 3 3\n"
                            "40000 WM_LBUTTONUP 4 4\n45000 WM_LBUTTONDOWN 5 5\n");
    presses_seen.clear();
    registermousehandler(WM_LBUTTONDOWN, note_press);
    EXPECT_EQ(getch(), -1);
    EXPECT_EQ(presses_seen, (std::vector<PressSeen>{{1, 100}, {2, 5000}, {3, 30000}}));
    EXPECT_EQ(getpixel(3, 3), WHITE);
    EXPECT_EQ(plotshow::platform::clock_now_ms(state()), 30010u);
    // The release has no handler: the next getch is one step.
    EXPECT_EQ(getch(), -1);
    EXPECT_EQ(presses_seen.size(), 3u);
    EXPECT_EQ(plotshow::platform::clock_now_ms(state()), 30020u);
    EXPECT_EQ(ismouseclick(WM_LBUTTONUP), 0);
    delay(9970);
    EXPECT_EQ(ismouseclick(WM_LBUTTONUP), 1);
    clearmouseclick(WM_LBUTTONUP);
    // Then the press after it is played again.
    EXPECT_EQ(getch(), -1);
    EXPECT_EQ(presses_seen.back(), (PressSeen{5, 45000}));
    EXPECT_EQ(plotshow::platform::clock_now_ms(state()), 45010u);
}

// kbhit's quiet stretch at the end of input lasts until 2 s after the last
// event, and the events come during it, each at its time.
TEST(MouseScript, AKbhitLoopAtTheEndOfInputSeesTheEventsFirst)
{
    const OpenFile empty("/dev/null", O_RDONLY);
    const StandardInput input(empty.fd());
    ScriptedSession session("100 WM_LBUTTONDOWN 1 1\n5000 WM_LBUTTONDOWN 2 2\n");
    presses_seen.clear();
    registermousehandler(WM_LBUTTONDOWN, note_press);
    int polls = 0;
    while (kbhit() == 0 && polls < 10'000)
        ++polls;
    EXPECT_EQ(presses_seen, (std::vector<PressSeen>{{1, 100}, {2, 5000}}));
    EXPECT_EQ(plotshow::platform::clock_now_ms(state()), 7000u);
    EXPECT_EQ(getch(), 27);
}

// ---- The file itself: what is read, how much, how often, what is said

std::size_t line_count(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

std::string repeated(const std::string& line, std::size_t times)
{
    std::string text;
    text.reserve(line.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += line;
    return text;
}

void write_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Opens a window on the null device, on the program's clock, with
// GRAPHICS_EVENTS set to path; gives what went to standard error.
std::string open_with_events(const std::string& path, int width = 50, int height = 50)
{
    setenv("GRAPHICS_DEVICE", "null", 1);
    setenv("GRAPHICS_CLOCK", "program", 1);
    setenv("GRAPHICS_EVENTS", path.c_str(), 1);
    plotshow::platform::reconfigure_clock(state());
    ::testing::internal::CaptureStderr();
    const int id = initwindow(width, height);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(id, 1);
    return said;
}

void close_events_window()
{
    closegraph();
    unsetenv("GRAPHICS_EVENTS");
    unsetenv("GRAPHICS_CLOCK");
}

struct RefusedCase {
    const char* name;
    // Makes the thing GRAPHICS_EVENTS names, in folder, and gives its path.
    std::string (*make)(const ScratchFolder& folder);
    const char* why;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedEventFile : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedEventFile, SaysSoInOneLineAndGivesNoEvents)
{
    const ScratchFolder folder;
    const std::string path = GetParam().make(folder);
    // An open that waited for a FIFO's writer would end the test here.
    alarm(60);
    const std::string said = open_with_events(path);
    alarm(0);
    EXPECT_EQ(line_count(said), 1u) << said;
    EXPECT_NE(said.find("graphics: cannot read the mouse events of GRAPHICS_EVENTS "), std::string::npos) << said;
    EXPECT_NE(said.find(GetParam().why), std::string::npos) << said;
    delay(100);
    EXPECT_EQ(ismouseclick(WM_MOUSEMOVE), 0);
    EXPECT_EQ(mousex(), 0);
    close_events_window();
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedEventFile,
    ::testing::Values(
        RefusedCase{"missing", [](const ScratchFolder& f) { return f.file("none"); }, "No such file or directory"},
        RefusedCase{"directory", [](const ScratchFolder& f) { return f.path(); }, "it is a directory"},
        RefusedCase{"directory_named_with_a_line_feed",
                    [](const ScratchFolder& f) {
                        const std::string path = f.file("two\nlines");
                        mkdir(path.c_str(), 0700);
                        return path;
                    },
                    "it is a directory"},
        RefusedCase{"fifo_without_a_writer",
                    [](const ScratchFolder& f) {
                        const std::string path = f.file("fifo");
                        mkfifo(path.c_str(), 0600);
                        return path;
                    },
                    "it is not a regular file"},
        RefusedCase{"endless_device", [](const ScratchFolder&) { return std::string("/dev/zero"); },
                    "it is not a regular file"},
        // 4 MiB and one byte of good events: none of them is played.
        RefusedCase{"over_the_size_limit",
                    [](const ScratchFolder& f) {
                        const std::string line = "0 WM_MOUSEMOVE 5 5\n";
                        std::string text = repeated(line, 4 * 1024 * 1024 / line.size() + 1);
                        text.resize(4 * 1024 * 1024 + 1, '\n');
                        write_file(f.file("big"), text);
                        return f.file("big");
                    },
                    "it holds more than 4194304 bytes"}));

int moves_seen = 0;
void count_move(int, int) { ++moves_seen; }

TEST(MouseScriptFile, PlaysTheFirstHundredThousandEventsAndCountsTheRest)
{
    const ScratchFolder folder;
    write_file(folder.file("events"), repeated("0 WM_MOUSEMOVE 1 1\n", 100'003));
    const std::string said = open_with_events(folder.file("events"));
    EXPECT_EQ(line_count(said), 1u) << said;
    EXPECT_NE(said.find("only the first 100000 events are played; 3 more are left out"), std::string::npos) << said;
    moves_seen = 0;
    registermousehandler(WM_MOUSEMOVE, count_move);
    delay(10);
    EXPECT_EQ(moves_seen, 100'000);
    close_events_window();
}

TEST(MouseScriptFile, NamesTheFirstTenBadLinesAndCountsTheRest)
{
    const ScratchFolder folder;
    write_file(folder.file("events"), repeated("5 WM_CLICK 1 1\n", 1'000) + "5 WM_LBUTTONDOWN 2 3\n");
    const std::string said = open_with_events(folder.file("events"));
    // A heading, ten lines naming a line each, and the count of the rest.
    EXPECT_EQ(line_count(said), 12u) << said;
    EXPECT_NE(said.find(folder.file("events") + ":10: the kind is not one of"), std::string::npos) << said;
    EXPECT_EQ(said.find(folder.file("events") + ":11:"), std::string::npos) << said;
    EXPECT_NE(said.find("990 more lines left out"), std::string::npos) << said;
    delay(10);
    int x = 0;
    int y = 0;
    getmouseclick(WM_LBUTTONDOWN, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    close_events_window();
}

TEST(MouseScriptFile, IsReadOnceForEveryWindowOfTheProcess)
{
    const ScratchFolder folder;
    write_file(folder.file("events"), "10 WM_LBUTTONDOWN 3 4\n# 11 WM_CLICK\n12 WM_CLICK 1 1\n");
    const std::string first = open_with_events(folder.file("events"));
    EXPECT_EQ(line_count(first), 2u) << first;
    // Were the file read again, its loss would be said at each opening.
    std::filesystem::remove(folder.file("events"));
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(initwindow(60, 60), 2);
    closegraph(CURRENT_WINDOW);
    ASSERT_EQ(initwindow(70, 70), 2);
    const std::string later = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(later, "");
    // Each window plays the events read at the first.
    for (const int window : {1, 2}) {
        setcurrentwindow(window);
        delay(20);
        int x = 0;
        int y = 0;
        getmouseclick(WM_LBUTTONDOWN, x, y);
        EXPECT_EQ(x, 3) << "window " << window;
        EXPECT_EQ(y, 4) << "window " << window;
    }
    close_events_window();
}

TEST(MouseScriptFile, IsReadOnceWhenThreadsOpenGraphicsTogether)
{
    const ScratchFolder folder;
    write_file(folder.file("events"), "10 WM_RBUTTONDOWN 7 8\nnot an event\n");
    setenv("GRAPHICS_DEVICE", "null", 1);
    setenv("GRAPHICS_CLOCK", "program", 1);
    setenv("GRAPHICS_EVENTS", folder.file("events").c_str(), 1);
    constexpr int thread_count = 4;
    std::array<int, thread_count> xs{};
    ::testing::internal::CaptureStderr();
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < thread_count; ++t)
            threads.emplace_back([&xs, t] {
                initwindow(40, 40);
                delay(20);
                int y = 0;
                getmouseclick(WM_RBUTTONDOWN, xs[static_cast<std::size_t>(t)], y);
                closegraph();
            });
        for (std::thread& thread : threads)
            thread.join();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    unsetenv("GRAPHICS_EVENTS");
    unsetenv("GRAPHICS_CLOCK");
    // The heading and the one bad line, once for the whole process.
    EXPECT_EQ(line_count(said), 2u) << said;
    for (const int x : xs)
        EXPECT_EQ(x, 7);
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
                      PollCase{"getch_at_end_of_input",
                               [] {
                                   const OpenFile empty("/dev/null", O_RDONLY);
                                   const StandardInput input(empty.fd());
                                   getch();
                               }},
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
