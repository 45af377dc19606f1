// Whole headless programs on the png device with no input left: waiting
// and animating loops end at the clock's limit with their last picture and
// one line on standard error, a program that ends without closegraph still
// gets its picture, getch at end of input writes a bounded number of
// snapshots, and the trace is the same from run to run. Each case runs this
// test program again as a child that runs one of the loops below.
#include <graphics.h>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console.h"
#include "folder_names.h"
#include "headless_clock.h"
#include "indexed_png.h"
#include "program_run.h"

using plotshow::platform::clock_step_ms;
using plotshow::platform::time_limit_status;
using plotshow::testing::names_in;
using plotshow::testing::read_lines;
using plotshow::testing::run_program;
using plotshow::testing::ScratchFolder;

namespace {

// ---- The children --------------------------------------------------------

constexpr const char* child_variable = "PLOTSHOW_HEADLESS_CHILD";
constexpr const char* stderr_variable = "PLOTSHOW_HEADLESS_STDERR";

void open_graphics()
{
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
}

// Lights one more pixel of the top rows per frame, so the picture tells how
// many frames were drawn.
void draw_frame(int frame) { putpixel(frame % 640, frame / 640, WHITE); }

// Runs as long as the clock lets it: frames until a key, a key, again.
[[noreturn]] void animate_and_ignore_keys()
{
    open_graphics();
    for (int frame = 0;; ++frame) {
        while (kbhit() == 0) {
            draw_frame(frame++);
            delay(100);
        }
        getch();
    }
}

// Frames until the key that the end of input offers, then closes.
[[noreturn]] void animate_until_key()
{
    open_graphics();
    int frames = 0;
    while (kbhit() == 0) {
        draw_frame(frames++);
        delay(40);
    }
    const int key = getch();
    closegraph();
    std::printf("frames %d key %d\n", frames, key);
    std::exit(0);
}

// A busy loop with no delay: clear, draw, again.
[[noreturn]] void clear_forever()
{
    open_graphics();
    for (int width = 1;; width = width % 600 + 1) {
        cleardevice();
        bar(0, 0, width, 10);
    }
}

// Changes the screen at every getch, which ends the input at once.
[[noreturn]] void redraw_at_every_getch()
{
    open_graphics();
    for (int frame = 0;; ++frame) {
        draw_frame(frame);
        getch();
    }
}

// Ends without closegraph, by exit or by returning from main.
[[noreturn]] void end_without_closegraph()
{
    open_graphics();
    bar(10, 10, 50, 50);
    getch();
    bar(100, 10, 150, 50);
    std::exit(0);
}

const bool child_checked = [] {
    const char* name = std::getenv(child_variable);
    if (name == nullptr)
        return true;
    if (const char* path = std::getenv(stderr_variable)) {
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
    }
    const std::string child = name;
    if (child == "animate_and_ignore_keys")
        animate_and_ignore_keys();
    if (child == "animate_until_key")
        animate_until_key();
    if (child == "clear_forever")
        clear_forever();
    if (child == "redraw_at_every_getch")
        redraw_at_every_getch();
    if (child == "end_without_closegraph")
        end_without_closegraph();
    std::exit(99);
}();

// ---- The parent ----------------------------------------------------------

struct ChildRun {
    plotshow::testing::ProgramRun run;
    std::vector<std::string> stderr_lines; // less the lines below
    std::vector<std::string> told;         // the paths told by "snapshot written to" lines, in order
    std::vector<std::string> trace;
    std::vector<std::string> snapshots; // screen-N.png names, in N order
};

ChildRun run_child(const ScratchFolder& scratch, const std::string& child, std::vector<std::string> env = {})
{
    const std::string output = scratch.file("out");
    env.push_back(std::string(child_variable) + "=" + child);
    env.push_back(std::string(stderr_variable) + "=" + scratch.file("stderr.txt"));
    env.push_back("GRAPHICS_DEVICE=png");
    env.push_back("GRAPHICS_OUTPUT=" + output);
    env.push_back("GRAPHICS_TRACE=" + scratch.file("trace.txt"));
    ChildRun c;
    c.run = run_program({"/proc/self/exe"}, env, 120);
    const std::string telling = "graphics: snapshot written to ";
    for (const std::string& line : read_lines(scratch.file("stderr.txt"))) {
        if (line.rfind(telling, 0) == 0)
            c.told.push_back(line.substr(telling.size()));
        else
            c.stderr_lines.push_back(line);
    }
    c.trace = read_lines(scratch.file("trace.txt"));
    for (const std::string& name : names_in(output))
        if (name.rfind("screen-", 0) == 0)
            c.snapshots.push_back(name);
    std::sort(c.snapshots.begin(), c.snapshots.end(), [](const std::string& a, const std::string& b) {
        return std::atoi(a.c_str() + 7) < std::atoi(b.c_str() + 7);
    });
    return c;
}

// Each snapshot written was told on standard error, in order, once.
void expect_each_snapshot_told(const ScratchFolder& scratch, const ChildRun& c)
{
    std::vector<std::string> paths;
    for (const std::string& name : c.snapshots)
        paths.push_back(scratch.file("out/" + name));
    EXPECT_EQ(c.told, paths);
}

long lines_starting(const std::vector<std::string>& lines, const std::string& start)
{
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

plotshow::testing::PngPixels picture(const ScratchFolder& scratch, const std::string& name)
{
    plotshow::testing::PngPixels png;
    std::string why;
    EXPECT_TRUE(plotshow::testing::read_indexed_png(scratch.file("out/" + name), png, why)) << why;
    return png;
}

long white_pixels(const plotshow::testing::PngPixels& png)
{
    return std::count(png.pixels.begin(), png.pixels.end(), std::uint8_t{WHITE});
}

void expect_ended_at_limit(const ScratchFolder& scratch, const ChildRun& c)
{
    expect_each_snapshot_told(scratch, c);
    ASSERT_TRUE(c.run.exited) << (c.run.timed_out ? "still running after the test's own time-out" : "died");
    EXPECT_EQ(c.run.status, time_limit_status);
    ASSERT_EQ(c.stderr_lines.size(), 1U);
    EXPECT_NE(c.stderr_lines[0].find("limit"), std::string::npos) << c.stderr_lines[0];
}

TEST(HeadlessRun, AnimationIgnoringKeysEndsAtTheLimitWithItsLastFrame)
{
    ScratchFolder scratch;
    const ChildRun c = run_child(scratch, "animate_and_ignore_keys", {"GRAPHICS_TIME_LIMIT=5"});
    expect_ended_at_limit(scratch, c);
    EXPECT_EQ(lines_starting(c.trace, "getch() = 27"), 2) << "one key per quiet stretch";
    ASSERT_EQ(c.snapshots.size(), 3U) << "one at each getch, and the last picture once";
    const long frames = lines_starting(c.trace, "putpixel(");
    EXPECT_GT(frames, 40);
    EXPECT_EQ(white_pixels(picture(scratch, c.snapshots.back())), frames) << "every frame drawn is in the picture";

    ScratchFolder again;
    EXPECT_EQ(run_child(again, "animate_and_ignore_keys", {"GRAPHICS_TIME_LIMIT=5"}).trace, c.trace)
        << "no wall-clock time in the trace";
}

TEST(HeadlessRun, WaitForAKeyLoopPlaysItsStretchThenGoesOn)
{
    ScratchFolder scratch;
    const ChildRun c = run_child(scratch, "animate_until_key");
    ASSERT_TRUE(c.run.exited);
    EXPECT_EQ(c.run.status, 0);
    const unsigned frames = plotshow::platform::quiet_stretch_ms / (40 + clock_step_ms);
    EXPECT_EQ(c.run.out, "frames " + std::to_string(frames) + " key 27\n");
    EXPECT_TRUE(c.stderr_lines.empty());
    expect_each_snapshot_told(scratch, c);
    ASSERT_EQ(c.snapshots.size(), 1U);
    EXPECT_EQ(white_pixels(picture(scratch, c.snapshots[0])), static_cast<long>(frames));
}

TEST(HeadlessRun, BusyClearLoopEndsAtTheLimitThatTheVariableSets)
{
    for (const int seconds : {1, 3}) {
        SCOPED_TRACE(seconds);
        ScratchFolder scratch;
        const ChildRun c = run_child(scratch, "clear_forever", {"GRAPHICS_TIME_LIMIT=" + std::to_string(seconds)});
        expect_ended_at_limit(scratch, c);
        // The call that passes the limit is the last line of the trace.
        const long clears = seconds * 1000 / static_cast<long>(clock_step_ms) + 1;
        EXPECT_EQ(lines_starting(c.trace, "cleardevice()"), clears);
        ASSERT_FALSE(c.trace.empty());
        EXPECT_EQ(c.trace.back(), "cleardevice()");
        ASSERT_EQ(c.snapshots.size(), 1U);
        // The picture is the bar drawn just before the last clear.
        const long width = (clears - 2) % 600 + 1;
        EXPECT_EQ(white_pixels(picture(scratch, c.snapshots[0])), (width + 1) * 11);
    }
}

TEST(HeadlessRun, GetchAtEndOfInputWritesABoundedNumberOfSnapshotsAndTheLast)
{
    ScratchFolder scratch;
    const ChildRun c = run_child(scratch, "redraw_at_every_getch", {"GRAPHICS_TIME_LIMIT=20"});
    expect_ended_at_limit(scratch, c);
    const long getch_calls = lines_starting(c.trace, "getch(");
    EXPECT_EQ(getch_calls, 20 * 1000 / static_cast<long>(clock_step_ms) + 1);
    // The getch that met the end, the bounded ones after it, and the last
    // picture at the end.
    ASSERT_EQ(c.snapshots.size(), plotshow::platform::snapshots_after_end_of_input + 2);
    EXPECT_EQ(white_pixels(picture(scratch, c.snapshots.back())), getch_calls);
    EXPECT_EQ(white_pixels(picture(scratch, c.snapshots[c.snapshots.size() - 2])),
              static_cast<long>(plotshow::platform::snapshots_after_end_of_input) + 1);
}

TEST(HeadlessRun, ProgramEndingWithoutClosegraphGetsItsLastPictureOnce)
{
    ScratchFolder scratch;
    const ChildRun c = run_child(scratch, "end_without_closegraph");
    ASSERT_TRUE(c.run.exited);
    EXPECT_EQ(c.run.status, 0);
    EXPECT_TRUE(c.stderr_lines.empty());
    expect_each_snapshot_told(scratch, c);
    ASSERT_EQ(c.snapshots.size(), 2U) << "one at getch, one at the end";
    const plotshow::testing::PngPixels first = picture(scratch, c.snapshots[0]);
    const plotshow::testing::PngPixels last = picture(scratch, c.snapshots[1]);
    ASSERT_EQ(last.pixels.size(), 640U * 480U);
    EXPECT_NE(first.pixels[10 * 640 + 120], last.pixels[10 * 640 + 120]) << "the second bar is in the last picture";
    EXPECT_EQ(lines_starting(c.trace, "closegraph("), 0) << "the hook adds no trace line";
}

} // namespace
