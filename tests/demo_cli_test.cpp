// The demonstration's command line, checked on the real program: the usage
// text, the rejected and accepted mode numbers, the driver and mode each
// accepted number opens, seen in the call trace, and the exit status of a
// run that could show nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"

using plotshow::testing::plotshow_binary;
using plotshow::testing::ProgramRun;
using plotshow::testing::read_lines;
using plotshow::testing::run_program;
using plotshow::testing::ScratchFolder;

namespace {

struct Traced {
    ProgramRun run;
    std::vector<std::string> trace;
    bool trace_written = false;
};

// Runs plotshow with the given arguments on the null device, tracing the
// graphics calls into a scratch file.
Traced run_plotshow(const std::vector<std::string>& arguments)
{
    ScratchFolder scratch;
    const std::string trace_path = scratch.file("trace.txt");
    std::vector<std::string> args{plotshow_binary};
    args.insert(args.end(), arguments.begin(), arguments.end());
    Traced t;
    t.run = run_program(args, {"GRAPHICS_DEVICE=null", "GRAPHICS_TRACE=" + trace_path});
    t.trace_written = plotshow::testing::file_exists(trace_path);
    t.trace = read_lines(trace_path);
    return t;
}

TEST(DemoCommandLine, NoArgumentWritesTheUsageTextAndFails)
{
    const Traced t = run_plotshow({});
    EXPECT_EQ(t.run.out, "\nUsage is: PLOTSHOW #\n"
                         "Where # is the graphics mode number\n"
                         "4.  CGA 320x200   4 color   5.  CGA 320x200   2 color\n"
                         "6.  CGA 640x200   2 color   14. EGA 640x200  16 color\n"
                         "16. EGA 640x350  16 color   18. VGA 640x480  16 color\n");
    ASSERT_TRUE(t.run.exited);
    EXPECT_EQ(t.run.status, 1);
    EXPECT_FALSE(t.trace_written) << "graphics must not start";
}

struct Accepted {
    std::vector<std::string> arguments;
    int driver;
    int mode;
    const char* why;
};

void PrintTo(const Accepted& c, std::ostream* os) { *os << c.why; }

class DemoAcceptedMode : public ::testing::TestWithParam<Accepted> {};

// The first graphics call opens the mode table's driver and mode with the
// fixed directory text; the exit hook's closegraph is the last call.
TEST_P(DemoAcceptedMode, OpensTheTablesDriverAndModeAndRunsThrough)
{
    const Accepted c = GetParam();
    const Traced t = run_plotshow(c.arguments);
    ASSERT_TRUE(t.run.exited) << c.why << (t.run.timed_out ? ": timed out" : ": killed");
    EXPECT_EQ(t.run.status, 0) << c.why;
    EXPECT_EQ(t.run.out, "") << c.why;
    ASSERT_FALSE(t.trace.empty()) << c.why;
    EXPECT_EQ(t.trace.front(), "initgraph(" + std::to_string(c.driver) + "," + std::to_string(c.mode) +
                                   ",\"c:\\\\gfx\\\\drvs\") = 0")
        << c.why;
    EXPECT_EQ(t.trace.back(), "closegraph()") << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DemoAcceptedMode,
    ::testing::Values(Accepted{{"4"}, 1, 0, "cga_320x200"}, Accepted{{"5"}, 1, 0, "same_screen_as_4"},
                      Accepted{{"6"}, 1, 4, "cga_640x200"}, Accepted{{"14"}, 3, 0, "ega_640x200"},
                      Accepted{{"16"}, 3, 1, "ega_640x350"}, Accepted{{"18"}, 9, 2, "vga_640x480"},
                      Accepted{{" 16"}, 3, 1, "leading_blank"}, Accepted{{"\t\n\v\f\r 16"}, 3, 1, "every_white_space"},
                      Accepted{{"+16"}, 3, 1, "plus_sign"}, Accepted{{"16abc"}, 3, 1, "trailing_letters"},
                      Accepted{{"0018"}, 9, 2, "leading_zeros"}, Accepted{{"6.5"}, 1, 4, "stops_at_the_point"},
                      Accepted{{"18", "4"}, 9, 2, "second_argument_ignored"},
                      Accepted{{"14", "bad", "more"}, 3, 0, "further_arguments_ignored"}),
    [](const ::testing::TestParamInfo<Accepted>& case_info) { return std::string(case_info.param.why); });

struct Rejected {
    const char* argument;
    const char* why;
};

void PrintTo(const Rejected& c, std::ostream* os) { *os << '"' << c.argument << '"'; }

class DemoRejectedMode : public ::testing::TestWithParam<Rejected> {};

TEST_P(DemoRejectedMode, WritesBadVideoModeAndFailsBeforeGraphics)
{
    const Rejected c = GetParam();
    const Traced t = run_plotshow({c.argument});
    EXPECT_EQ(t.run.out, "\nBad Video Mode!\n") << c.why;
    ASSERT_TRUE(t.run.exited) << c.why;
    EXPECT_EQ(t.run.status, 1) << c.why;
    EXPECT_FALSE(t.trace_written) << c.why << ": graphics must not start";
}

// 65540, -65532 and 4294967312 would land on 4, 4 and 16 if the value were
// narrowed before it is checked; the huge numbers must not overflow.
INSTANTIATE_TEST_SUITE_P(
    Modes, DemoRejectedMode,
    ::testing::Values(Rejected{"0", "zero"}, Rejected{"abc", "letters"}, Rejected{"", "empty"},
                      Rejected{"7", "seven"}, Rejected{"13", "thirteen"}, Rejected{"-4", "minus_four"},
                      Rejected{"260", "two_sixty"}, Rejected{"+-16", "two_signs"}, Rejected{"- 16", "blank_after_sign"},
                      Rejected{"x16", "letter_before_digits"}, Rejected{"65540", "wraps_to_4_in_16_bits"},
                      Rejected{"-65532", "negative_wraps_to_4_in_16_bits"},
                      Rejected{"4294967312", "wraps_to_16_in_32_bits"},
                      Rejected{"99999999999999999999999", "beyond_every_integer"},
                      Rejected{"-99999999999999999999999", "below_every_integer"}),
    [](const ::testing::TestParamInfo<Rejected>& case_info) { return std::string(case_info.param.why); });

// ---- Exit status of a run that showed nothing ---------------------------

struct OutcomeCase {
    const char* name;
    const char* device;
    const char* output; // GRAPHICS_OUTPUT below the scratch folder, or null
    int status;
    const char* says; // the demonstration's own last line on standard error, or null
    int told;         // lines that tell where a snapshot went, the only others
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class DemoOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// A run that cannot start graphics, or whose snapshots cannot be written,
// still draws through all its screens to the exit hook's closegraph, but
// ends with status 1 and one line saying why; a run that shows its screens
// ends with 0 and says nothing but where each snapshot went. "blocker" is
// a file where the output folder should be made.
TEST_P(DemoOutcome, FailsWhenNothingWasShown)
{
    const OutcomeCase c = GetParam();
    ScratchFolder scratch;
    const std::string trace_path = scratch.file("trace.txt");
    const std::string errors_path = scratch.file("errors.txt");
    { std::ofstream blocker(scratch.file("blocker")); }
    std::vector<std::string> env{std::string("GRAPHICS_DEVICE=") + c.device, "GRAPHICS_TRACE=" + trace_path};
    if (c.output != nullptr)
        env.push_back("GRAPHICS_OUTPUT=" + scratch.file(c.output));
    // The shell drops any display the test was started with and keeps the
    // program's standard error apart.
    const ProgramRun run = run_program(
        {"/bin/sh", "-c", "unset DISPLAY WAYLAND_DISPLAY; exec \"$0\" 18 2>\"$1\"", plotshow_binary, errors_path}, env);
    ASSERT_TRUE(run.exited) << (run.timed_out ? "timed out" : "killed");
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    std::vector<std::string> errors;
    std::vector<std::string> told;
    const std::string telling = "graphics: snapshot written to ";
    for (const std::string& line : read_lines(errors_path))
        (line.rfind(telling, 0) == 0 ? told : errors).push_back(line);
    std::vector<std::string> each_snapshot;
    for (int n = 1; n <= c.told; ++n)
        each_snapshot.push_back(telling + scratch.file(c.output) + "/screen-" + std::to_string(n) + ".png");
    EXPECT_EQ(told, each_snapshot);
    if (c.says == nullptr) {
        EXPECT_EQ(errors, std::vector<std::string>{});
    } else {
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), c.says);
    }
    const std::vector<std::string> trace = read_lines(trace_path);
    ASSERT_GT(trace.size(), 100U) << "the screens are drawn all the same";
    EXPECT_EQ(trace.back(), "closegraph()");
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DemoOutcome,
    ::testing::Values(
        OutcomeCase{"unknown_device", "plotter", nullptr, 1,
                    "plotshow: graphics could not be started, so nothing was shown", 0},
        OutcomeCase{"window_without_display", "window", nullptr, 1,
                    "plotshow: graphics could not be started, so nothing was shown", 0},
        OutcomeCase{"unwritable_output", "png", "blocker/screens", 1,
                    "plotshow: 3 screen snapshots could not be written", 0},
        OutcomeCase{"snapshots_written", "png", "screens", 0, nullptr, 3},
        OutcomeCase{"null_device", "null", nullptr, 0, nullptr, 0}),
    [](const ::testing::TestParamInfo<OutcomeCase>& case_info) { return std::string(case_info.param.name); });

} // namespace
