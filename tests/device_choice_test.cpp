// What a whole program sees of the environment: the device GRAPHICS_DEVICE
// picks (or the default without a display), refusals with one line on
// standard error, the trace file GRAPHICS_TRACE receives, and a snapshot
// that cannot be put in place. The device and the trace file are chosen
// once per process, so each case runs this test program again as a child
// that makes a fixed sequence of calls.
#include <graphics.h>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "folder_names.h"
#include "program_run.h"

using plotshow::testing::read_lines;
using plotshow::testing::run_program;
using plotshow::testing::names_in;
using plotshow::testing::ScratchFolder;

namespace {

// ---- The child ---------------------------------------------------------

constexpr const char* child_variable = "PLOTSHOW_DEVICE_CHOICE_CHILD";

// The child's calls, with the results that matter written to standard
// output. Its standard error goes to the file the variable names, and it
// never sees a display, so a window can only be refused.
[[noreturn]] void run_child(const char* stderr_path)
{
    const int fd = open(stderr_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        unsetenv(name);

    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    std::printf("initgraph %d\n", graphresult());
    putpixel(1, 2, RED);
    outtextxy(5, 5, "q\"b\\c\n\t\x01");
    getmaxx();
    std::printf("getch %d\n", getch());
    kbhit();
    closegraph();
    std::exit(0);
}

// Runs before main: a child does its calls and ends before any test runs.
const bool child_checked = [] {
    if (const char* stderr_path = std::getenv(child_variable))
        run_child(stderr_path);
    return true;
}();

// ---- The parent --------------------------------------------------------

struct ChildRun {
    plotshow::testing::ProgramRun run;
    std::vector<std::string> stderr_lines;
};

ChildRun run_child_with(const ScratchFolder& scratch, const std::vector<std::string>& environment)
{
    std::vector<std::string> env = environment;
    env.push_back(std::string(child_variable) + "=" + scratch.file("stderr.txt"));
    ChildRun child;
    child.run = run_program({"/proc/self/exe"}, env);
    child.stderr_lines = read_lines(scratch.file("stderr.txt"));
    return child;
}

constexpr const char* opened_output = "initgraph 0\ngetch -1\n";

TEST(TraceFile, HoldsOneLinePerCallInCallOrder)
{
    ScratchFolder scratch;
    const std::string trace = scratch.file("trace.txt");
    const ChildRun child = run_child_with(scratch, {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + trace});
    ASSERT_TRUE(child.run.exited);
    EXPECT_EQ(child.run.status, 0);
    EXPECT_EQ(child.run.out, opened_output);
    EXPECT_TRUE(child.stderr_lines.empty());
    const std::vector<std::string> expected{
        R"(initgraph(9,2,"") = 0)",
        "graphresult() = 0",
        "putpixel(1,2,4)",
        R"(outtextxy(5,5,"q\"b\\c\n\t\x01"))",
        "getmaxx() = 639",
        "getch() = -1",
        "kbhit() = 0",
        "closegraph()",
    };
    EXPECT_EQ(read_lines(trace), expected);
}

TEST(TraceFile, ThatCannotBeOpenedCostsOneLineAndTheRunGoesOn)
{
    ScratchFolder scratch;
    { std::ofstream(scratch.file("plain")) << "x"; }
    const std::string trace = scratch.file("plain/trace.txt");
    const ChildRun child = run_child_with(scratch, {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + trace});
    ASSERT_TRUE(child.run.exited);
    EXPECT_EQ(child.run.status, 0);
    EXPECT_EQ(child.run.out, opened_output);
    ASSERT_EQ(child.stderr_lines.size(), 1U);
    EXPECT_NE(child.stderr_lines[0].find(trace), std::string::npos) << child.stderr_lines[0];
    EXPECT_NE(child.stderr_lines[0].find(std::strerror(ENOTDIR)), std::string::npos) << child.stderr_lines[0];
}

struct DeviceCase {
    const char* name;
    std::optional<std::string> device; // GRAPHICS_DEVICE, or unset
    int opened;                         // what initgraph reports
    std::vector<std::string> files;     // what the output folder holds after the run
    const char* complaint;              // a word of the one stderr line, or null for silence
};

void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.name; }

class DeviceChoice : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceChoice, OpensTheNamedDeviceOrRefusesWithOneLine)
{
    const DeviceCase& c = GetParam();
    ScratchFolder scratch;
    const std::string output = scratch.file("out");
    std::vector<std::string> env{"GRAPHICS_OUTPUT=" + output};
    if (c.device)
        env.push_back("GRAPHICS_DEVICE=" + *c.device);
    const ChildRun child = run_child_with(scratch, env);
    ASSERT_TRUE(child.run.exited);
    EXPECT_EQ(child.run.out, "initgraph " + std::to_string(c.opened) + "\ngetch -1\n");
    EXPECT_EQ(names_in(output), c.files);
    if (c.complaint == nullptr) {
        // Nothing but where each snapshot went.
        std::vector<std::string> told;
        for (const std::string& file : c.files)
            told.push_back("graphics: snapshot written to " + output + "/" + file);
        EXPECT_EQ(child.stderr_lines, told);
    } else {
        ASSERT_EQ(child.stderr_lines.size(), 1U);
        EXPECT_NE(child.stderr_lines[0].find(c.complaint), std::string::npos) << child.stderr_lines[0];
    }
}

const std::vector<std::string> first_snapshot{"screen-1.png"};

INSTANTIATE_TEST_SUITE_P(
    Environment, DeviceChoice,
    ::testing::Values(DeviceCase{"unset_without_display_is_png", std::nullopt, grOk, first_snapshot, nullptr},
                      DeviceCase{"empty_without_display_is_png", "", grOk, first_snapshot, nullptr},
                      DeviceCase{"png", "png", grOk, first_snapshot, nullptr},
                      DeviceCase{"null", "null", grOk, {}, nullptr},
                      DeviceCase{"window_without_display", "window", grNotDetected, {}, "window"},
                      DeviceCase{"unknown_name", "vga", grNotDetected, {}, "\"vga\""}),
    [](const ::testing::TestParamInfo<DeviceCase>& param_info) { return std::string(param_info.param.name); });

TEST(PngSnapshot, ThatCannotBePutInPlaceLeavesNoTemporaryFileAndTheRunGoesOn)
{
    ScratchFolder scratch;
    const std::string output = scratch.file("out");
    // A folder where the first snapshot should go: the rename must fail.
    std::filesystem::create_directories(output + "/screen-1.png");
    const ChildRun child = run_child_with(scratch, {"GRAPHICS_DEVICE=png", "GRAPHICS_OUTPUT=" + output});
    ASSERT_TRUE(child.run.exited);
    EXPECT_EQ(child.run.status, 0);
    EXPECT_EQ(child.run.out, opened_output);
    ASSERT_EQ(child.stderr_lines.size(), 1U) << "one line for the one picture, none more at closegraph";
    EXPECT_NE(child.stderr_lines[0].find(output + "/screen-1.png"), std::string::npos) << child.stderr_lines[0];
    EXPECT_NE(child.stderr_lines[0].find(std::strerror(EISDIR)), std::string::npos) << child.stderr_lines[0];
    EXPECT_EQ(names_in(output), first_snapshot) << "only the folder that was in the way";
}

} // namespace
