// Resources that fail under a running program: snapshots beyond the file
// size limit (a disk that fills up), into a folder that is replaced by a
// file between snapshots or that cannot be written, and a trace file on a
// full disk, one that fills up part way (also after the program changed
// its working folder), and a FIFO with no reader or one that leaves. Each
// time: one clear line on standard error, the run goes on to its normal
// end, and no partial or temporary file is left behind.
//
// The file size limit and the trace file belong to the whole process, so
// each case runs in a child with the default disposition of SIGXFSZ and
// SIGPIPE: the library alone keeps them from ending the program.
#include <graphics.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "folder_names.h"
#include "indexed_png.h"
#include "child_cases.h"
#include "program_run.h"

namespace fs = std::filesystem;
using plotshow::testing::ChildCase;
using plotshow::testing::lines_of;
using plotshow::testing::names_in;
using plotshow::testing::read_lines;
using plotshow::testing::run_child;
using plotshow::testing::say;
using plotshow::testing::set_file_size_limit;
using plotshow::testing::ScratchFolder;

namespace {

// ---- The child ---------------------------------------------------------

std::string output_folder() { return std::getenv("GRAPHICS_OUTPUT"); }

void open_graphics()
{
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    say("initgraph " + std::to_string(graphresult()));
}

// Draws a new pixel and waits for a key, so that a snapshot is due.
void snapshot_with_pixel(int x)
{
    putpixel(x, 1, RED);
    getch();
    say("snapshot due after pixel " + std::to_string(x));
}

// The first snapshot is too large for the limit; once it is lifted, the
// next one is written whole.
void snapshot_beyond_file_size_limit()
{
    open_graphics();
    set_file_size_limit(64);
    snapshot_with_pixel(1);
    set_file_size_limit(RLIM_INFINITY);
    snapshot_with_pixel(2);
}

// The folder holds one snapshot, then is replaced by a plain file, then
// the file goes away again.
void snapshot_folder_replaced_by_file()
{
    open_graphics();
    snapshot_with_pixel(1);
    fs::remove_all(output_folder());
    { std::ofstream(output_folder()) << "in the way"; }
    snapshot_with_pixel(2);
    fs::remove(output_folder());
    snapshot_with_pixel(3);
}

void snapshot_folder_read_only()
{
    open_graphics();
    snapshot_with_pixel(1);
}

// Tracing fails at the first call; the calls still work.
void trace_on_full_disk()
{
    open_graphics();
    putpixel(1, 1, RED);
    say("pixel " + std::to_string(getpixel(1, 1)));
}

// A trace that fills its limit after a few lines.
void trace_beyond_file_size_limit()
{
    set_file_size_limit(100);
    open_graphics();
    for (int x = 0; x < 10; ++x)
        putpixel(x, 1, RED);
    say("pixel " + std::to_string(getpixel(9, 1)));
}

volatile sig_atomic_t own_handler_calls = 0;

void count_own_signal(int) { own_handler_calls = own_handler_calls + 1; }

// The program's own handler for SIGXFSZ is in force after a snapshot fails
// past the limit: it is not called for the library's write, and it is
// called for the program's own write past the limit.
void own_handler_survives_a_failed_snapshot()
{
    signal(SIGXFSZ, count_own_signal);
    open_graphics();
    set_file_size_limit(64);
    snapshot_with_pixel(1);
    say("handler calls " + std::to_string(own_handler_calls));
    const std::string own = output_folder() + "/../own.bin";
    const int fd = open(own.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string bytes(200, 'x');
    const ssize_t first = write(fd, bytes.data(), bytes.size());
    const ssize_t second = write(fd, bytes.data(), bytes.size());
    const int reason = errno;
    close(fd);
    sigset_t mask;
    sigprocmask(SIG_BLOCK, nullptr, &mask);
    say("own writes " + std::to_string(first) + " " + std::to_string(second) + " " + std::strerror(reason) +
        ", handler calls " + std::to_string(own_handler_calls) + ", blocked " +
        std::to_string(sigismember(&mask, SIGXFSZ)));
}

// The trace is opened in one folder and fills up after the program moved
// to another that holds a file of the same name.
void trace_fills_up_after_changing_folder()
{
    if (chdir(std::getenv("PLOTSHOW_FIRST_FOLDER")) != 0)
        say("cannot enter the first folder");
    open_graphics();
    if (chdir(std::getenv("PLOTSHOW_SECOND_FOLDER")) != 0)
        say("cannot enter the second folder");
    set_file_size_limit(100);
    for (int x = 0; x < 10; ++x)
        putpixel(x, 1, RED);
    say("pixel " + std::to_string(getpixel(9, 1)));
}

// The trace goes to a FIFO whose reader reads the first lines and leaves.
void trace_reader_goes_away()
{
    const int reader = open(std::getenv("GRAPHICS_TRACE"), O_RDONLY | O_NONBLOCK);
    open_graphics();
    std::string got(256, '\0');
    const ssize_t n = read(reader, got.data(), got.size());
    got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    for (char& c : got)
        if (c == '\n')
            c = '|';
    say("read " + got);
    close(reader);
    putpixel(1, 1, RED);
    say("pixel " + std::to_string(getpixel(1, 1)));
}

constexpr ChildCase child_cases[] = {
    {"snapshot_beyond_file_size_limit", snapshot_beyond_file_size_limit},
    {"snapshot_folder_replaced_by_file", snapshot_folder_replaced_by_file},
    {"snapshot_folder_read_only", snapshot_folder_read_only},
    {"trace_on_full_disk", trace_on_full_disk},
    {"trace_beyond_file_size_limit", trace_beyond_file_size_limit},
    {"own_handler_survives_a_failed_snapshot", own_handler_survives_a_failed_snapshot},
    {"trace_fills_up_after_changing_folder", trace_fills_up_after_changing_folder},
    {"trace_reader_goes_away", trace_reader_goes_away},
};

const bool child_checked = plotshow::testing::run_child_case_if_asked(child_cases);

// ---- The parent --------------------------------------------------------

std::string snapshot_failure(const std::string& path, const std::string& reason)
{
    return "graphics: cannot write snapshot " + path + ": " + reason;
}

std::string snapshot_told(const std::string& path) { return "graphics: snapshot written to " + path; }

// Colour numbers of row 1, columns 0 to 3, of a snapshot read back.
std::vector<int> first_pixels(const std::string& path)
{
    plotshow::testing::PngPixels png;
    std::string why;
    if (!plotshow::testing::read_indexed_png(path, png, why))
        return {};
    std::vector<int> row;
    for (int x = 0; x < 4; ++x)
        row.push_back(png.pixels[static_cast<std::size_t>(png.width + x)]);
    return row;
}

TEST(SnapshotFailure, BeyondTheFileSizeLimitLeavesNoFileAndTheNextSnapshotIsWhole)
{
    ScratchFolder scratch;
    const std::string out = scratch.file("out");
    const auto run = run_child("snapshot_beyond_file_size_limit", {"GRAPHICS_DEVICE=png", "GRAPHICS_OUTPUT=" + out});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lines_of(run.out), (std::vector<std::string>{"initgraph 0",
                                                           snapshot_failure(out + "/screen-1.png", std::strerror(EFBIG)),
                                                           "snapshot due after pixel 1",
                                                           snapshot_told(out + "/screen-1.png"),
                                                           "snapshot due after pixel 2", "closed"}));
    ASSERT_EQ(names_in(out), std::vector<std::string>{"screen-1.png"}) << "no partial or temporary file";
    EXPECT_EQ(first_pixels(out + "/screen-1.png"), (std::vector<int>{0, RED, RED, 0})) << "the later screen, whole";
}

TEST(SnapshotFailure, FolderReplacedByAFileCostsOneLineAndTheRunGoesOn)
{
    ScratchFolder scratch;
    const std::string out = scratch.file("out");
    const auto run = run_child("snapshot_folder_replaced_by_file", {"GRAPHICS_DEVICE=png", "GRAPHICS_OUTPUT=" + out});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 8U) << run.out;
    EXPECT_EQ(lines[1], snapshot_told(out + "/screen-1.png"));
    EXPECT_EQ(lines[2], "snapshot due after pixel 1");
    const std::string failure = snapshot_failure(out + "/screen-2.png", "cannot create the folder: ");
    EXPECT_EQ(lines[3].substr(0, failure.size()), failure) << "names the file and why: " << lines[3];
    EXPECT_EQ(lines[4], "snapshot due after pixel 2");
    EXPECT_EQ(lines[5], snapshot_told(out + "/screen-2.png"));
    EXPECT_EQ(lines[6], "snapshot due after pixel 3") << "the folder is made again once the file is gone";
    ASSERT_EQ(names_in(out), std::vector<std::string>{"screen-2.png"});
    EXPECT_EQ(first_pixels(out + "/screen-2.png"), (std::vector<int>{0, RED, RED, RED}));
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"out"}) << "nothing left beside the folder";
}

TEST(SnapshotFailure, FolderThatCannotBeWrittenLeavesNothingInIt)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    ScratchFolder scratch;
    const std::string out = scratch.file("out");
    fs::create_directory(out);
    chmod(out.c_str(), 0555);
    const auto run = run_child("snapshot_folder_read_only", {"GRAPHICS_DEVICE=png", "GRAPHICS_OUTPUT=" + out});
    chmod(out.c_str(), 0755);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{"initgraph 0", snapshot_failure(out + "/screen-1.png", std::strerror(EACCES)),
                                        "snapshot due after pixel 1", "closed"}))
        << "one line, also none more at closegraph for the same screen";
    EXPECT_TRUE(names_in(out).empty());
}

TEST(TraceFailure, FullDiskCostsOneLineAndTheCallsStillWork)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const auto run = run_child("trace_on_full_disk", {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=/dev/full"});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{"graphics: cannot write trace file /dev/full: " +
                                            std::string(std::strerror(ENOSPC)) + "; calls are no longer traced",
                                        "initgraph 0", "pixel " + std::to_string(RED), "closed"}));
}

TEST(TraceFailure, FileThatFillsUpKeepsOnlyWholeLines)
{
    ScratchFolder scratch;
    const std::string trace = scratch.file("trace.txt");
    const auto run = run_child("trace_beyond_file_size_limit", {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + trace});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 4U) << run.out;
    EXPECT_EQ(lines[0], "initgraph 0");
    EXPECT_EQ(lines[1], "graphics: cannot write trace file " + trace + ": " + std::strerror(EFBIG) +
                            "; calls are no longer traced");
    EXPECT_EQ(lines[2], "pixel " + std::to_string(RED));

    // What fitted: the first calls, each line whole, in order.
    const std::vector<std::string> all_calls{
        "initgraph(9,2,\"\") = 0", "graphresult() = 0", "putpixel(0,1,4)", "putpixel(1,1,4)", "putpixel(2,1,4)",
        "putpixel(3,1,4)", "putpixel(4,1,4)", "putpixel(5,1,4)"};
    const std::vector<std::string> kept = read_lines(trace);
    ASSERT_FALSE(kept.empty());
    ASSERT_LT(kept.size(), all_calls.size());
    EXPECT_EQ(kept, std::vector<std::string>(all_calls.begin(), all_calls.begin() + static_cast<long>(kept.size())));
    std::ifstream file(trace, std::ios::binary | std::ios::ate);
    std::size_t whole = 0;
    for (const std::string& line : kept)
        whole += line.size() + 1;
    EXPECT_EQ(static_cast<std::size_t>(file.tellg()), whole) << "no part of a line at the end";
}

TEST(SnapshotFailure, BeyondTheFileSizeLimitLeavesTheProgramsOwnHandlerInForce)
{
    ScratchFolder scratch;
    const std::string out = scratch.file("out");
    const auto run =
        run_child("own_handler_survives_a_failed_snapshot", {"GRAPHICS_DEVICE=png", "GRAPHICS_OUTPUT=" + out});
    ASSERT_TRUE(run.exited) << run.out;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{"initgraph 0", snapshot_failure(out + "/screen-1.png", std::strerror(EFBIG)),
                                        "snapshot due after pixel 1", "handler calls 0",
                                        "own writes 64 -1 " + std::string(std::strerror(EFBIG)) +
                                            ", handler calls 1, blocked 0",
                                        "closed"}));
    EXPECT_TRUE(names_in(out).empty()) << "no temporary file";
}

TEST(TraceFailure, FileThatFillsUpIsCutBackEvenAfterTheProgramChangedFolder)
{
    ScratchFolder scratch;
    const std::string first = scratch.file("first");
    const std::string second = scratch.file("second");
    fs::create_directory(first);
    fs::create_directory(second);
    std::string other;
    for (int i = 0; i < 20; ++i)
        other += "a line of another file " + std::to_string(i) + "\n";
    { std::ofstream(second + "/trace.txt") << other; }

    const auto run = run_child("trace_fills_up_after_changing_folder",
                               {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=trace.txt", "PLOTSHOW_FIRST_FOLDER=" + first,
                                "PLOTSHOW_SECOND_FOLDER=" + second});
    ASSERT_TRUE(run.exited) << run.out;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{"initgraph 0",
                                        "graphics: cannot write trace file trace.txt: " +
                                            std::string(std::strerror(EFBIG)) + "; calls are no longer traced",
                                        "pixel " + std::to_string(RED), "closed"}));
    std::ifstream kept_other(second + "/trace.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept_other), std::istreambuf_iterator<char>()), other)
        << "the other folder's file of the same name is untouched";
    const std::vector<std::string> kept = read_lines(first + "/trace.txt");
    ASSERT_GE(kept.size(), 3U);
    EXPECT_EQ(kept.back(), "putpixel(" + std::to_string(kept.size() - 3) + ",1,4)") << "the last line is whole";
    std::size_t whole = 0;
    for (const std::string& line : kept)
        whole += line.size() + 1;
    EXPECT_EQ(fs::file_size(first + "/trace.txt"), whole) << "no part of a line at the end";
}

// A FIFO as trace file: with no reader the first call does not wait for
// one, and a reader that leaves does not end the program.
TEST(TraceFailure, FifoWithoutReaderCostsOneLineAndNoWait)
{
    ScratchFolder scratch;
    const std::string fifo = scratch.file("trace.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto run = run_child("trace_on_full_disk", {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + fifo}, 20);
    ASSERT_FALSE(run.timed_out) << "the first call waited for a reader";
    ASSERT_TRUE(run.exited) << run.out;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{"graphics: cannot open trace file " + fifo +
                                            ": no process reads the FIFO; calls are not traced",
                                        "initgraph 0", "pixel " + std::to_string(RED), "closed"}));
}

TEST(TraceFailure, FifoWhoseReaderLeavesCostsOneLineAndTheRunGoesOn)
{
    ScratchFolder scratch;
    const std::string fifo = scratch.file("trace.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto run = run_child("trace_reader_goes_away", {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + fifo}, 20);
    ASSERT_TRUE(run.exited) << "ended by a signal? " << run.out;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{"initgraph 0", "read initgraph(9,2,\"\") = 0|graphresult() = 0|",
                                        "graphics: cannot write trace file " + fifo + ": " +
                                            std::strerror(EPIPE) + "; calls are no longer traced",
                                        "pixel " + std::to_string(RED), "closed"}));
}

} // namespace
