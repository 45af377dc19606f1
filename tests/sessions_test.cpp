// Independent graphics sessions: threads drawing dashboards side by side,
// several windows in one thread, their snapshots, their trace lines, and
// what closing and ending do to each.
#include <chart.h>
#include <graphics.h>

#include <gtest/gtest.h>

#include <errno.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <fstream>
#include <latch>
#include <sstream>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "child_cases.h"
#include "folder_names.h"
#include "graphics_state.h"
#include "indexed_png.h"
#include "memory.h"
#include "run_outcome.h"
#include "screen_view.h"
#include "screens.h"
#include "sessions.h"
#include "test_support.h"
#include "trace.h"
#include "virtual_display.h"
#include "window.h"

using plotshow::platform::GraphicsState;
using plotshow::platform::state;
using plotshow::testing::names_in;
using plotshow::testing::TraceCapture;

namespace {

// What a session shows: its pixels and the colours they show in.
struct Picture {
    // One byte for each pixel, so a 640 x 480 screen gives 307200 of them. They are compared
    // together with the colours, because the same bytes under another palette would look
    // different.
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> colours;
    bool operator==(const Picture&) const = default;
};

// Copies everything out of the calling thread's session, so a picture stays good after
// closegraph() and can be compared from another thread.
Picture current_picture()
{
    const GraphicsState& s = state();
    const plotshow::platform::ShownColours colours = plotshow::platform::shown_colours(s);
    const auto entries = colours.entries();
    return Picture{s.screen.pixels, std::vector<std::uint32_t>(entries.begin(), entries.end())};
}

// The demonstration's dashboard on a fresh 640 x 480 screen, as its
// program draws it, in the calling thread's session.
Picture draw_dashboard()
{
    // DETECT leaves the choice of driver and mode to initgraph, which writes what it chose back
    // through both pointers.
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    // Has to follow initgraph(): the chart windows are laid out for the screen that is open, as
    // the bottom edge of 349 expected on an EGAHI screen further down shows.
    chart_init();
    plotshow::demo::show_sales_dashboard();
    // Taken before closegraph(), while the session still has its screen.
    Picture made = current_picture();
    closegraph();
    return made;
}

// A folder of its own for one test's snapshots, removed afterwards.
class SnapshotFolder {
public:
    // Changes the environment of the whole process, so the folder must be made before the windows
    // whose snapshots it is to catch are opened, and before threads that might read the
    // environment start.
    SnapshotFolder()
    {
        // mkdtemp writes the folder's name over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/plotshow-sessions-XXXXXX";
        path_ = mkdtemp(pattern);
        setenv("GRAPHICS_OUTPUT", path_.c_str(), 1);
        setenv("GRAPHICS_DEVICE", "png", 1);
    }
    // Puts the device back to "null", so that tests running later in this process write no
    // snapshots.
    ~SnapshotFolder()
    {
        setenv("GRAPHICS_DEVICE", "null", 1);
        unsetenv("GRAPHICS_OUTPUT");
        // The overload taking an error code does not throw when a file can't be removed, as a
        // destructor must not.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder a second time, and while the other object was still using it.
    SnapshotFolder(const SnapshotFolder&) = delete;
    SnapshotFolder& operator=(const SnapshotFolder&) = delete;
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> names() const { return names_in(path_); }

private:
    std::string path_;
};

// The snapshot numbers N of the names prefix + "N.png", in order. A session
// number's count runs on through the whole process, so a test that shares
// the process with others knows the files by their prefix.
std::vector<int> snapshot_numbers(const std::vector<std::string>& names, const std::string& prefix)
{
    // With the prefix "screen-", the name "screen-12.png" passes: its first non-digit after the
    // prefix is at 9, which is its size 13 less the 4 of ".png", and stoi stops at the dot and
    // gives 12. "screen-.png" fails the size test, so stoi is never given a name without a digit,
    // and "window-2-screen-1.png" fails because the prefix must stand at the very start.
    std::vector<int> numbers;
    for (const std::string& name : names)
        if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size() + 4 &&
            name.find_first_not_of("0123456789", prefix.size()) == name.size() - 4 &&
            name.ends_with(".png"))
            numbers.push_back(std::stoi(name.substr(prefix.size())));
    // Sorted as numbers, since by name 10 would come before 9.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// How the files and the trace lines of a session begin: nothing for the
// process's first session, its number for any other.
std::string snapshot_prefix(int session)
{
    // Session 1 gives "screen-" and session 2 gives "window-2-screen-". No name of one session can
    // be taken for another's, because snapshot_numbers matches from the start of the name.
    return session > 1 ? "window-" + std::to_string(session) + "-screen-" : "screen-";
}
std::string trace_prefix(int session) { return session > 1 ? "[" + std::to_string(session) + "] " : ""; }

plotshow::testing::RgbPngPixels read_rgb(const std::string& path)
{
    plotshow::testing::RgbPngPixels read;
    std::string why;
    // An unreadable file fails the test but does not end it: a function returning a value can't
    // use ASSERT. Callers go on with whatever was read, so they check that the file is there
    // first.
    EXPECT_TRUE(plotshow::testing::read_rgb_png(path, read, why)) << path << ": " << why;
    return read;
}

// The window's pixels as the snapshot of an RGB screen holds them.
std::vector<std::uint32_t> rgb_pixels_as_written()
{
    std::vector<std::uint32_t> out;
    // Swaps the lowest and the third byte and drops the top one: 0x0000AA becomes 0xAA0000, the
    // red that the snapshot reader gives. The middle byte keeps its place.
    for (std::uint32_t p : plotshow::platform::shown_rgb_screen(state()).pixels)
        out.push_back((p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF));
    return out;
}

// ---- Exit: a child that ends with two windows open -------------------------

void two_windows_left_open()
{
    // Each window gets a mark the parent test can look for: the red line starts at pixel 0 of the
    // first, and the blue bar covers (10, 10) of the second. No setcurrentwindow() is needed
    // between them, since a newly opened window becomes the current one.
    initwindow(40, 30, "first");
    setcolor(RED);
    line(0, 0, 39, 29);
    initwindow(50, 20, "second");
    setfillstyle(SOLID_FILL, BLUE);
    bar(5, 5, 30, 15);
    plotshow::testing::say("exiting");
    // Neither window has been closed here, so the pictures the parent finds can only come from
    // what runs at exit.
    std::exit(0);
}

void threads_traced()
{
    setcolor(1); // the main thread's session is 1
    std::thread worker([] {
        setcolor(3);
        putpixel(1, 1, 4);
    });
    // Joined before the main thread's next call, so the order of the trace lines is fixed and the
    // parent can compare them exactly.
    worker.join();
    setcolor(2);
}

// The display the child opens its windows on.
constexpr const char* child_display = "PLOTSHOW_SESSIONS_DISPLAY";
// The parent tests build their expected text from these two constants, but the four widths or
// sizes on each line are written out there by hand, so a change to the number of threads needs
// those strings changed too.
constexpr int opening_threads = 4;
constexpr int opening_rounds = 5;

// Threads opening graphics at the same moment with a display, in rounds:
// one of them gets the window, the others write snapshots, and all are
// told the desktop's width. Says how many snapshots there are after each
// round and the widths the threads were told, in order.
void threads_open_graphics_at_once()
{
    // Set before any thread starts, because changing the environment while another thread reads it
    // is a data race.
    setenv("DISPLAY", std::getenv(child_display), 1);
    const std::string output = std::getenv("GRAPHICS_OUTPUT");
    for (int round = 0; round < opening_rounds; ++round) {
        // Used twice in each round, as a std::barrier starts over once all have arrived: first to
        // line the threads up before they open, then to hold every window open until the last
        // thread has drawn.
        std::barrier opened(opening_threads);
        std::vector<int> widths(opening_threads);
        std::vector<std::thread> threads;
        for (int t = 0; t < opening_threads; ++t)
            threads.emplace_back([&, t] {
                opened.arrive_and_wait();
                initwindow(64, 48);
                setfillstyle(SOLID_FILL, t + 1);
                bar(0, 0, 63, 47);
                // Each thread writes only its own element of a vector sized beforehand, so no lock
                // is needed; the joins below make the values visible to the main thread.
                widths[static_cast<std::size_t>(t)] = getmaxwidth();
                // Every thread's graphics is open at once before any closes.
                opened.arrive_and_wait();
                closegraph();
            });
        for (std::thread& t : threads)
            t.join();
        // Which thread gets the window differs from run to run, so the widths are sorted to make
        // the line the same whichever it was.
        std::sort(widths.begin(), widths.end());
        // Counted after the joins, when every thread has closed its graphics. Three of the four
        // threads write a file each round, so the count goes 3, 6, 9 and so on up to 15.
        std::string line = "round " + std::to_string(round) + ": " + std::to_string(names_in(output).size()) +
                           " snapshots, widths";
        for (const int width : widths)
            line += " " + std::to_string(width);
        plotshow::testing::say(line);
    }
}

// Threads asking the desktop's size at the same moment, in rounds, while
// one of them opens a window: each is told the same desktop, and the
// window library is never started by two at once. Says what they were
// told (width plus height), in order.
void threads_ask_the_desktop_at_once()
{
    setenv("DISPLAY", std::getenv(child_display), 1);
    for (int round = 0; round < opening_rounds; ++round) {
        std::barrier start(opening_threads);
        std::vector<int> sizes(opening_threads);
        std::vector<std::thread> threads;
        for (int t = 0; t < opening_threads; ++t)
            threads.emplace_back([&, t] {
                // The threads that only ask are let go together with the one that opens a window,
                // so their first use of the display can fall at the same moment as its opening.
                start.arrive_and_wait();
                if (t == 0)
                    initwindow(64, 48);
                // One sum stands for both measures: on the 320 x 240 display it is 560. The
                // threads other than the first ask without having opened any graphics.
                sizes[static_cast<std::size_t>(t)] = getmaxwidth() + getmaxheight();
                // Keeps the first thread's window open until every thread has its answer.
                start.arrive_and_wait();
                closegraph();
            });
        for (std::thread& t : threads)
            t.join();
        std::string line = "round " + std::to_string(round) + ":";
        for (const int size : sizes)
            line += " " + std::to_string(size);
        plotshow::testing::say(line);
    }
}

// The names are what run_child and run_with_display are given, so a case renamed here must be
// renamed in the test that starts it as well.
const plotshow::testing::ChildCase child_cases[] = {
    {"two_windows_left_open", two_windows_left_open},
    {"threads_traced", threads_traced},
    {"threads_open_graphics_at_once", threads_open_graphics_at_once},
    {"threads_ask_the_desktop_at_once", threads_ask_the_desktop_at_once},
};
// Initialised before main() runs, so a child process asked for one of the cases comes to it before
// any test starts. It stands below the table because objects in one source file are initialised in
// the order of their definitions.
const bool child_checked = plotshow::testing::run_child_case_if_asked(child_cases);

} // namespace

// ---- Threads --------------------------------------------------------------

TEST(ThreadSessions, EveryThreadDrawsTheDashboardAsOneThreadDoes)
{
    // The reference for every thread's picture, drawn before there is any other thread to disturb
    // it.
    const Picture alone = draw_dashboard();
    ASSERT_EQ(alone.pixels.size(), 640u * 480u);

    // The main thread keeps a screen of its own open meanwhile, which no
    // other thread's drawing may touch.
    plotshow::testing::GraphicsSession own;
    // Fills the whole screen with one colour, so a single pixel drawn here by another thread would
    // make the two pictures of this session differ.
    setfillstyle(SOLID_FILL, MAGENTA);
    bar(0, 0, 639, 479);
    const Picture mine = current_picture();

    constexpr int thread_count = 8;
    constexpr int rounds = 3;
    // Sized before the threads start: each thread then adds only to its own inner vector, and the
    // outer one never moves under them.
    std::vector<std::vector<Picture>> made(thread_count);
    std::barrier start(thread_count);
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int r = 0; r < rounds; ++r)
                made[static_cast<std::size_t>(t)].push_back(draw_dashboard());
        });
    for (std::thread& t : threads)
        t.join();

    for (int t = 0; t < thread_count; ++t)
        for (int r = 0; r < rounds; ++r)
            EXPECT_TRUE(made[static_cast<std::size_t>(t)][static_cast<std::size_t>(r)] == alone)
                << "thread " << t << ", round " << r;
    EXPECT_TRUE(current_picture() == mine);
    // This thread set a fill colour but no drawing colour, so the default must still hold after
    // all the setcolor() calls of the other threads.
    EXPECT_EQ(getcolor(), WHITE);
    // The threads' sessions ended with them.
    EXPECT_EQ(plotshow::platform::session_count(), 1);
}

TEST(ThreadSessions, ChartWindowsAndSettingsBelongToTheSession)
{
    plotshow::testing::GraphicsSession own;
    chart_init();
    select_window(6);
    // The other thread colours the same window number green, so a table shared between the
    // sessions would show up as a changed colour here.
    set_window_color(6, RED);
    std::thread other([] {
        int driver = EGA;
        // A screen of 350 lines, unlike the main thread's, so that the bottom edge of 349 shows
        // the chart windows were laid out for this thread's own screen.
        int mode = EGAHI;
        initgraph(&driver, &mode, "");
        chart_init();
        EXPECT_EQ(get_window_bottom(), 349);
        select_window(9);
        set_window_color(6, GREEN);
        // Arms the allocation failure in this session only. It is left armed on purpose as the
        // thread ends, and the main thread's counter must still read -1, the value it has when
        // nothing is armed.
        plotshow::chart::fail_allocation_after(0);
        closegraph();
    });
    other.join();
    // Window 6 is still the selected one, with the edges it has on the main thread's own screen,
    // though the other thread has selected window 9 since.
    EXPECT_EQ(get_window_right(), 319);
    EXPECT_EQ(get_window_bottom(), 239);
    EXPECT_EQ(plotshow::chart::chart_state().windows[6].window_color, RED);
    EXPECT_EQ(plotshow::chart::chart_state().allocations_left, -1);
}

TEST(ThreadSessions, TraceLinesOfLaterSessionsCarryTheirNumber)
{
    // Each thread's lines in order, marked with its session's number; the
    // process's first session's lines stay plain.
    char pattern[] = "/tmp/plotshow-sessions-trace-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string trace = folder + "/trace.txt";
    // Run in a child so that the numbers are known: in this process earlier tests may already have
    // used sessions, while there the main thread is 1 and its worker 2.
    const auto run = plotshow::testing::run_child("threads_traced", {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + trace});
    ASSERT_TRUE(run.exited);
    std::ifstream in(trace);
    std::stringstream text;
    text << in.rdbuf();
    // The case itself never calls closegraph(); the last line is traced as the child ends, and
    // belongs to the first session, so it has no mark.
    EXPECT_EQ(plotshow::testing::lines_of(text.str()), (std::vector<std::string>{
                                                           "setcolor(1)",
                                                           "[2] setcolor(3)",
                                                           "[2] putpixel(1,1,4)",
                                                           "setcolor(2)",
                                                           "closegraph()",
                                                       }));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(ThreadSessions, LinesOfThreadsTracedAtOnceStayWholeAndInOrder)
{
    constexpr int thread_count = 4;
    constexpr int calls = 300;
    std::vector<int> numbers(thread_count);
    std::vector<std::string> lines;
    {
        TraceCapture capture;
        std::barrier start(thread_count);
        std::vector<std::thread> threads;
        for (int t = 0; t < thread_count; ++t)
            threads.emplace_back([&, t] {
                // Asks for the number before the barrier, so all threads hold a session at the
                // same time and no number can be given to two of them. The call is traced too,
                // which is the one line beyond the putpixel() calls.
                numbers[static_cast<std::size_t>(t)] = getcurrentwindow();
                start.arrive_and_wait();
                for (int i = 0; i < calls; ++i)
                    putpixel(i, t, 1);
            });
        for (std::thread& t : threads)
            t.join();
        lines = capture.take();
    }
    // 4 threads with 300 points and one getcurrentwindow() each make 1204 lines. A line torn in
    // two or lost would change the count.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(thread_count * (calls + 1)));
    for (int t = 0; t < thread_count; ++t) {
        const std::string mark = trace_prefix(numbers[static_cast<std::size_t>(t)]);
        std::vector<std::string> own;
        // The line must begin with the thread's mark, directly followed by the call. Order is then
        // checked within each thread only, since lines of different threads may interleave in any
        // way.
        for (const std::string& line : lines)
            if (line.rfind(mark + "putpixel(", 0) == 0 && (!mark.empty() || line[0] != '['))
                own.push_back(line);
        ASSERT_EQ(own.size(), static_cast<std::size_t>(calls)) << "thread " << t;
        for (int i = 0; i < calls; ++i)
            EXPECT_EQ(own[static_cast<std::size_t>(i)],
                      mark + "putpixel(" + std::to_string(i) + "," + std::to_string(t) + ",1)");
    }
}

TEST(ThreadSessions, AThreadEndingWithGraphicsOpenWritesItsLastPictureOnce)
{
    const SnapshotFolder folder;
    // Gives the main thread its session before the worker starts, so the worker must be given a
    // different number.
    state();
    int theirs = 0;
    std::thread worker([&theirs] {
        theirs = initwindow(30, 20);
        // The thread ends here without closegraph(), so the snapshot has to be written by the
        // ending of its session. Joining the thread is enough to find the file in place.
        putpixel(3, 4, YELLOW);
    });
    worker.join();
    EXPECT_NE(theirs, getcurrentwindow());
    const std::vector<std::string> names = folder.names();
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(snapshot_numbers(names, snapshot_prefix(theirs)).size(), 1u) << names[0];
    const auto written = read_rgb(folder.file(names[0]));
    ASSERT_EQ(written.width, 30);
    // Pixel (3, 4) in rows of 30 is at 4 * 30 + 3 = 123, and yellow reads as 0xFFFF55.
    EXPECT_EQ(written.pixels[4 * 30 + 3], 0xFFFF55u);
    EXPECT_EQ(plotshow::platform::session_count(), 1);
}

TEST(ThreadSessions, OneThreadClosingWindowsWhileAnotherDrawsLeavesItsPictureAlone)
{
    const Picture alone = draw_dashboard();
    std::atomic<bool> drawing{true};
    std::thread churn([&] {
        while (drawing) {
            const int first = initwindow(64, 48);
            initwindow(32, 16);
            setcolor(RED);
            circle(10, 10, 8);
            // Closes the window that is not current, so the drawing goes on in the second one,
            // which the plain closegraph() then closes. Each turn of the loop thus leaves nothing
            // open.
            closegraph(first);
            cleardevice();
            closegraph();
        }
    });
    Picture drawn;
    for (int i = 0; i < 4; ++i)
        drawn = draw_dashboard();
    // Must come before the join, as the other thread loops until it sees this.
    drawing = false;
    churn.join();
    EXPECT_TRUE(drawn == alone);
}

// Runs a child case of threads and windows on an X server of its own.
plotshow::testing::ProgramRun run_with_display(const char* child_case, const std::string& output)
{
    // Lives until the child has ended, because the result is made before the local objects are
    // destroyed; the X server is therefore there for the child's whole run.
    const plotshow::testing::VirtualDisplay display("320x240x24");
    // The callers know a skipped run by this beginning of the output and skip their test, so the
    // text must stay the same in all three places.
    if (!display.started())
        return plotshow::testing::ProgramRun{"skipped: " + display.why()};
    // In a sanitized build the leak checker would report what the display
    // libraries keep at exit, which is beyond this program.
    const char* options = std::getenv("ASAN_OPTIONS");
    // Added after the options already set, so those are kept.
    setenv("ASAN_OPTIONS", (std::string(options != nullptr ? options : "") + ":detect_leaks=0").c_str(), 1);
    return plotshow::testing::run_child(
        child_case,
        {"GRAPHICS_OUTPUT=" + output, "GRAPHICS_QUIET=1", std::string(child_display) + "=" + display.name()});
}

TEST(ThreadSessions, OfThreadsOpeningGraphicsAtOnceWithADisplayOneGetsTheWindow)
{
    char pattern[] = "/tmp/plotshow-sessions-display-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const auto run = run_with_display("threads_open_graphics_at_once", folder);
    if (run.out.starts_with("skipped: "))
        GTEST_SKIP() << run.out;
    ASSERT_TRUE(run.exited) << run.out;
    EXPECT_EQ(run.status, 0) << run.out;
    // Round 0 reads "round 0: 3 snapshots, widths 320 320 320 320" and round 4 has 15 snapshots,
    // as the folder is not emptied between rounds. All four widths are the display's, including
    // those of the threads that got no window.
    std::string expected;
    for (int round = 0; round < opening_rounds; ++round)
        expected += "round " + std::to_string(round) + ": " + std::to_string((round + 1) * (opening_threads - 1)) +
                    " snapshots, widths 320 320 320 320\n";
    EXPECT_EQ(run.out, expected + "closed\n");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(ThreadSessions, ThreadsAskingTheDesktopAtOnceWithADisplayAreEachTold)
{
    char pattern[] = "/tmp/plotshow-sessions-display-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const auto run = run_with_display("threads_ask_the_desktop_at_once", folder);
    if (run.out.starts_with("skipped: "))
        GTEST_SKIP() << run.out;
    ASSERT_TRUE(run.exited) << run.out;
    EXPECT_EQ(run.status, 0) << run.out;
    std::string expected;
    for (int round = 0; round < opening_rounds; ++round)
        expected += "round " + std::to_string(round) + ": 560 560 560 560\n";
    EXPECT_EQ(run.out, expected + "closed\n");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// ---- Several windows in one thread ------------------------------------------

TEST(Windows, TwoWindowsDrawnAlternatelyGiveEachItsOwnPicture)
{
    // The same strokes drawn alone in one window make the reference.
    const auto strokes_a = [](int i) {
        // Over the ten strokes the colour runs from 1 to 10, never 0, so each line shows on the
        // background; the last one is the 10 that getcolor() must still give for window a.
        setcolor(i % 15 + 1);
        line(0, i * 3, 79, 59 - i * 3);
    };
    const auto strokes_b = [](int i) {
        // Changes the fill pattern as well as the colour each time, so settings leaking between
        // the windows would alter the picture. The last bar, from (36, 18) to (46, 28), still fits
        // the 60 x 40 window.
        setfillstyle(i % 12, i % 15 + 1);
        bar(i * 4, i * 2, i * 4 + 10, i * 2 + 10);
    };
    std::vector<std::uint32_t> alone_a;
    std::vector<std::uint32_t> alone_b;
    initwindow(80, 60);
    for (int i = 0; i < 10; ++i)
        strokes_a(i);
    alone_a = rgb_pixels_as_written();
    closegraph();
    initwindow(60, 40);
    for (int i = 0; i < 10; ++i)
        strokes_b(i);
    alone_b = rgb_pixels_as_written();
    closegraph();

    // Made only after the reference windows are closed, so the folder receives the snapshots of
    // the two windows below and no others.
    const SnapshotFolder folder;
    TraceCapture capture;
    const int a = initwindow(80, 60, "a");
    const int b = initwindow(60, 40, "b");
    EXPECT_NE(a, b);
    EXPECT_EQ(getcurrentwindow(), b);
    // Switching before every stroke means each window has to keep its own settings and pixels
    // while the other is drawn on.
    for (int i = 0; i < 10; ++i) {
        setcurrentwindow(a);
        strokes_a(i);
        setcurrentwindow(b);
        strokes_b(i);
    }
    setcurrentwindow(a);
    EXPECT_EQ(getmaxx(), 79);
    EXPECT_EQ(getcolor(), 10); // window a's last colour, not b's
    // Without a number this closes all the windows of the thread, so both snapshots are written,
    // and a stays the current number though nothing is open.
    closegraph();
    EXPECT_EQ(getcurrentwindow(), a);
    EXPECT_EQ(plotshow::platform::session_count(), 1);

    const std::vector<std::string> names = folder.names();
    ASSERT_EQ(names.size(), 2u);
    const std::vector<int> of_a = snapshot_numbers(names, snapshot_prefix(a));
    const std::vector<int> of_b = snapshot_numbers(names, snapshot_prefix(b));
    ASSERT_EQ(of_a.size(), 1u);
    ASSERT_EQ(of_b.size(), 1u);
    EXPECT_EQ(read_rgb(folder.file(snapshot_prefix(a) + std::to_string(of_a[0]) + ".png")).pixels, alone_a);
    EXPECT_EQ(read_rgb(folder.file(snapshot_prefix(b) + std::to_string(of_b[0]) + ".png")).pixels, alone_b);
    const std::vector<std::string> lines = capture.take();
    ASSERT_GE(lines.size(), 8u);
    const std::string of = std::to_string(a);
    const std::string ob = std::to_string(b);
    EXPECT_EQ(lines[1], trace_prefix(a) + "initwindow(60,40,\"b\",0,0,0,1) = " + ob);
    EXPECT_EQ(lines[2], trace_prefix(b) + "getcurrentwindow() = " + ob);
    EXPECT_EQ(lines[3], trace_prefix(b) + "setcurrentwindow(" + of + ")");
    EXPECT_EQ(lines[6], trace_prefix(a) + "setcurrentwindow(" + ob + ")");
    EXPECT_EQ(lines[7], trace_prefix(b) + "setfillstyle(0,1)");
}

TEST(Windows, ClosingOneWindowLeavesTheOtherDrawing)
{
    const int a = initwindow(20, 20);
    const int b = initwindow(30, 30);
    setcurrentwindow(a);
    putpixel(1, 1, RED);
    setcurrentwindow(b);
    // Closes a window other than the current one, which must leave b current and its drawing
    // working.
    closegraph(a);
    EXPECT_EQ(getcurrentwindow(), b);
    putpixel(2, 2, GREEN);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getpixel(2, 2), static_cast<unsigned>(GREEN));
    // Closing the current window moves the thread to the other one open.
    const int c = initwindow(10, 10);
    EXPECT_EQ(c, a); // the freed number is given again
    closegraph(CURRENT_WINDOW);
    EXPECT_EQ(getcurrentwindow(), b);
    // A width of 30 confirms that b's screen came back, and not just its number.
    EXPECT_EQ(getmaxx(), 29);
    closegraph(b);
    EXPECT_EQ(plotshow_graphics_open(), 0);
    putpixel(0, 0, WHITE);
    EXPECT_EQ(graphresult(), grNoInitGraph);
}

TEST(Windows, AWindowThatCannotOpenLeavesTheThreadWhereItWas)
{
    const int a = initwindow(20, 20);
    const int b = initwindow(30, 30);
    setcurrentwindow(a);
    // Counted before the failed opening, to show afterwards that the attempt left no session
    // behind.
    const int sessions = plotshow::platform::session_count();
    setenv("GRAPHICS_DEVICE", "no-such-device", 1);
    EXPECT_EQ(initwindow(40, 40), -1);
    setenv("GRAPHICS_DEVICE", "null", 1);
    EXPECT_EQ(getcurrentwindow(), a);
    EXPECT_EQ(graphresult(), grNotDetected);
    EXPECT_EQ(getmaxx(), 19);
    EXPECT_EQ(plotshow::platform::session_count(), sessions);
    closegraph(b);
    closegraph();
}

TEST(Windows, UnknownWindowsAreRefused)
{
    const int a = initwindow(20, 20);
    std::atomic<int> theirs{0};
    // The first latch makes sure the other thread's number is known before it is tried; the second
    // keeps its window open until all the refusals have been checked, so the number tried is
    // really in use.
    std::latch opened(1);
    std::latch checked(1);
    std::thread other([&] {
        theirs = initwindow(10, 10);
        opened.count_down();
        checked.wait();
        closegraph();
    });
    opened.wait();
    struct Case {
        const char* what;
        int window;
    };
    for (const Case c : {Case{"never opened", 7}, Case{"another thread's", theirs.load()}, Case{"zero", 0}}) {
        setcurrentwindow(c.window);
        EXPECT_EQ(graphresult(), grError) << c.what;
        EXPECT_EQ(getcurrentwindow(), a) << c.what;
        closegraph(c.window);
        // graphresult() clears the error it returns, so this second grError can only come from the
        // closegraph() just above.
        EXPECT_EQ(graphresult(), grError) << c.what;
        EXPECT_EQ(plotshow_graphics_open(), 1) << c.what;
    }
    // Must come before the join, or each thread would wait for the other.
    checked.count_down();
    other.join();
    closegraph(ALL_WINDOWS);
    EXPECT_EQ(plotshow_graphics_open(), 0);
}

namespace {

// What plotshow_window_place gives, beside values it must leave alone.
struct Place {
    // No window in these tests has -7 in its place, so a member still holding it shows that the
    // call wrote nothing there.
    int left = -7;
    int top = -7;
    int width = -7;
    int height = -7;
    const char* title = "untouched";
    int found = -7;
    bool operator==(const Place& other) const
    {
        // Compares the titles as text, since equal titles may lie at different addresses.
        return left == other.left && top == other.top && width == other.width && height == other.height &&
               std::string(title) == other.title && found == other.found;
    }
};

// Lets GoogleTest print a place in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Place& p)
{
    return out << p.found << ": " << p.left << ", " << p.top << ", " << p.width << " x " << p.height << " \""
               << p.title << "\"";
}

Place place_of(int window)
{
    Place p;
    p.found = plotshow_window_place(window, &p.left, &p.top, &p.width, &p.height, &p.title);
    return p;
}

} // namespace

// Where each window of the thread is: initwindow's corner and its own
// size and title (the program's name when it has none); the screens of
// initgraph centred on the 1920 x 1080 desktop of a run without a display.
TEST(Windows, EachWindowTellsItsPlace)
{
    // Equal to a fresh Place except for found, which is the 0 returned for a window that has no
    // place to tell.
    const Place untouched{-7, -7, -7, -7, "untouched", 0};

    const int sales = initwindow(320, 200, "Sales", 10, 20);
    const int plain = initwindow(50, 40);
    std::atomic<int> theirs{0};
    std::latch opened(1);
    std::latch checked(1);
    std::thread other([&] {
        theirs = initwindow(30, 30, "theirs");
        opened.count_down();
        checked.wait();
        closegraph();
    });
    opened.wait();
    struct Case {
        const char* what;
        int window;
        Place expected;
    };
    for (const Case& c : {Case{"titled", sales, Place{10, 20, 320, 200, "Sales", 1}},
                          Case{"untitled", plain, Place{0, 0, 50, 40, program_invocation_short_name, 1}},
                          Case{"current", CURRENT_WINDOW, Place{0, 0, 50, 40, program_invocation_short_name, 1}},
                          Case{"another thread's", theirs.load(), untouched}, Case{"never opened", 9, untouched},
                          Case{"zero", 0, untouched}, Case{"all windows", ALL_WINDOWS, untouched}}) {
        EXPECT_EQ(place_of(c.window), c.expected) << c.what;
    }
    checked.count_down();
    other.join();

    // A new title shows at once; null pointers are skipped.
    setcurrentwindow(sales);
    setwindowtitle("Totals");
    EXPECT_EQ(place_of(sales), (Place{10, 20, 320, 200, "Totals", 1}));
    EXPECT_EQ(plotshow_window_place(sales, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    // A closed window has no place, not even while it stays current.
    closegraph(plain);
    EXPECT_EQ(place_of(plain), untouched);
    closegraph();
    EXPECT_EQ(place_of(CURRENT_WINDOW), untouched);

    // Asked before the capture starts, so this call is not among the four lines counted below.
    const int kept = getcurrentwindow();
    TraceCapture capture;
    int gd = VGA;
    int gm = VGAHI;
    initgraph(&gd, &gm, "");
    // Centred on the desktop: (1920 - 640) / 2 = 640 and (1080 - 480) / 2 = 300.
    EXPECT_EQ(place_of(CURRENT_WINDOW), (Place{640, 300, 640, 480, program_invocation_short_name, 1}));
    closegraph();
    EXPECT_EQ(place_of(kept), untouched);
    const std::vector<std::string> lines = capture.take();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], trace_prefix(kept) + "plotshow_window_place(-1) = 1");
    // The number traced is the one passed in, and the line still carries the session's mark after
    // its window has closed.
    EXPECT_EQ(lines[3], trace_prefix(kept) + "plotshow_window_place(" + std::to_string(kept) + ") = 0");
}

TEST(Windows, ANumberGivenAgainGoesOnCountingItsSnapshots)
{
    const SnapshotFolder folder;
    // Stays open throughout and holds its own number, so the windows opened in the loop get the
    // next free one both times. Nothing is drawn on it, and it adds no file to the two expected.
    initwindow(10, 10);
    std::vector<int> given;
    for (int round = 0; round < 2; ++round) {
        given.push_back(initwindow(12, 12));
        putpixel(round, 0, WHITE);
        closegraph(given.back());
    }
    closegraph();
    ASSERT_EQ(given[0], given[1]);
    const std::vector<std::string> names = folder.names();
    const std::vector<int> numbers = snapshot_numbers(names, snapshot_prefix(given[0]));
    EXPECT_EQ(names.size(), 2u);
    ASSERT_EQ(numbers.size(), 2u);
    // The second window continues the count of the first; starting again would write over the
    // earlier file.
    EXPECT_EQ(numbers[1], numbers[0] + 1);
}

TEST(Windows, TheExitHookWritesTheLastPictureOfEveryWindowOnce)
{
    char pattern[] = "/tmp/plotshow-sessions-exit-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    // A child process is needed because the pictures are written as a process ends, and there the
    // windows are sessions 1 and 2 with their counts starting at 1.
    const auto run = plotshow::testing::run_child(
        "two_windows_left_open", {"GRAPHICS_DEVICE=png", "GRAPHICS_OUTPUT=" + folder});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"screen-1.png", "window-2-screen-1.png"}));
    EXPECT_EQ(read_rgb(folder + "/screen-1.png").pixels[0], 0xAA0000u);
    // Pixel (10, 10) in rows of 50 lies inside the blue bar.
    EXPECT_EQ(read_rgb(folder + "/window-2-screen-1.png").pixels[10 * 50 + 10], 0x0000AAu);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
