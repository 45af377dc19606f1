// Resources that fail under a running program: snapshots beyond the file
// size limit (a disk that fills up), into a folder that is replaced by a
// file between snapshots or that cannot be written, and a trace file on a
// full disk or one that fills up part way. Each time: one clear line on
// standard error, the run goes on to its normal end, and no partial or
// temporary file is left behind.
//
// The file size limit and the trace file belong to the whole process, so
// each case runs this test program again as a child that makes the case's
// calls and reports on standard output, with standard error joined to it
// so that the order of the lines shows when each complaint was made.
#include <graphics.h>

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
#include <ostream>
#include <string>
#include <vector>

#include "folder_names.h"
#include "indexed_png.h"
#include "program_run.h"

namespace fs = std::filesystem;
using plotshow::testing::names_in;
using plotshow::testing::read_lines;
using plotshow::testing::run_program;
using plotshow::testing::ScratchFolder;

namespace {

// ---- The child ---------------------------------------------------------

constexpr const char* child_variable = "PLOTSHOW_RESOURCE_CHILD";

void say(const std::string& line) { std::printf("%s\n", line.c_str()); }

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

void set_file_size_limit(rlim_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes == RLIM_INFINITY ? limit.rlim_max : bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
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

struct ChildCase {
    const char* name;
    void (*run)();
};

constexpr ChildCase child_cases[] = {
    {"snapshot_beyond_file_size_limit", snapshot_beyond_file_size_limit},
    {"snapshot_folder_replaced_by_file", snapshot_folder_replaced_by_file},
    {"snapshot_folder_read_only", snapshot_folder_read_only},
    {"trace_on_full_disk", trace_on_full_disk},
    {"trace_beyond_file_size_limit", trace_beyond_file_size_limit},
};

// Runs before main: a child runs its case and ends with closegraph, before
// any test runs. Writes past the limit fail instead of ending the process.
const bool child_checked = [] {
    const char* name = std::getenv(child_variable);
    if (name == nullptr)
        return true;
    dup2(STDOUT_FILENO, STDERR_FILENO);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    signal(SIGXFSZ, SIG_IGN);
    for (const ChildCase& c : child_cases)
        if (std::strcmp(c.name, name) == 0)
            c.run();
    closegraph();
    say("closed");
    std::exit(0);
}();

// ---- The parent --------------------------------------------------------

plotshow::testing::ProgramRun run_child(const char* name, const std::vector<std::string>& environment)
{
    std::vector<std::string> env = environment;
    env.push_back(std::string(child_variable) + "=" + name);
    return run_program({"/proc/self/exe"}, env);
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string snapshot_failure(const std::string& path, const std::string& reason)
{
    return "graphics: cannot write snapshot " + path + ": " + reason;
}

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
    ASSERT_EQ(lines.size(), 6U) << run.out;
    EXPECT_EQ(lines[1], "snapshot due after pixel 1");
    const std::string failure = snapshot_failure(out + "/screen-2.png", "cannot create the folder: ");
    EXPECT_EQ(lines[2].substr(0, failure.size()), failure) << "names the file and why: " << lines[2];
    EXPECT_EQ(lines[3], "snapshot due after pixel 2");
    EXPECT_EQ(lines[4], "snapshot due after pixel 3") << "the folder is made again once the file is gone";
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

} // namespace
