// A program with graphics open, ended from outside by SIGTERM, SIGINT or
// SIGHUP: it writes its last picture at its next graphics call, or at once
// when it waits for input, and ends with the signal; a second signal ends
// it at once; a program's own handler or SIG_IGN is kept. Signals belong
// to the whole process, so each case runs in a child, started here and
// signalled once it says it is ready.
#include <graphics.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "child_cases.h"
#include "file_replacement.h"
#include "indexed_png.h"
#include "program_run.h"

using plotshow::testing::ChildCase;
using plotshow::testing::file_exists;
using plotshow::testing::say;
using plotshow::testing::ScratchFolder;

namespace {

// ---- The children ----------------------------------------------------------

// A yellow bar on the screen, the picture every case expects to find.
void open_with_a_bar()
{
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    setfillstyle(SOLID_FILL, YELLOW);
    bar(10, 10, 50, 50);
}

[[noreturn]] void draw_forever()
{
    for (unsigned n = 0;; ++n)
        putpixel(static_cast<int>(100 + n % 400), static_cast<int>(100 + n / 400 % 300), static_cast<int>(n % 16));
}

void drawing_loop()
{
    open_with_a_bar();
    say("ready");
    draw_forever();
}

void waiting_in_getch()
{
    open_with_a_bar();
    say("ready");
    const int key = getch();
    say("getch gave " + std::to_string(key));
}

// A delay of a minute on real time.
void waiting_in_delay()
{
    setenv("GRAPHICS_CLOCK", "real", 1);
    open_with_a_bar();
    say("ready");
    delay(60000);
    say("delay returned");
}

// Two signals before any graphics call: the first asks, the second ends.
void two_signals()
{
    open_with_a_bar();
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGINT);
    sigaddset(&both, SIGTERM);
    sigprocmask(SIG_BLOCK, &both, nullptr);
    raise(SIGINT);
    raise(SIGTERM);
    sigprocmask(SIG_UNBLOCK, &both, nullptr);
    say("still running");
    draw_forever();
}

volatile sig_atomic_t own_handler_ran = 0;
extern "C" void own_handler(int) { own_handler_ran = 1; }

// The program's own handler (set before or after graphics opens) or
// SIG_IGN: the signal is the program's; it draws on for a moment.
void own_action()
{
    const std::string action = std::getenv("PLOTSHOW_ACTION");
    if (action == "handler_before")
        signal(SIGTERM, own_handler);
    if (action == "ignored")
        signal(SIGTERM, SIG_IGN);
    open_with_a_bar();
    if (action == "handler_after")
        signal(SIGTERM, own_handler);
    say("ready");
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    for (unsigned n = 0; std::chrono::steady_clock::now() < end; ++n)
        putpixel(static_cast<int>(n % 640), 200, WHITE);
    say(own_handler_ran != 0 ? "own handler ran" : "own handler did not run");
}

// A signal during a write, while graphics is open: one lets the write
// finish and ends at the next graphics call; two end at once, the
// temporary file removed.
void signal_in_write()
{
    open_with_a_bar();
    const int signals = std::atoi(std::getenv("PLOTSHOW_SIGNALS"));
    std::string why;
    const bool written = plotshow::platform::replace_file(
        std::getenv("PLOTSHOW_TARGET"),
        [&](std::FILE* out, std::string&) {
            std::fputs("new ", out);
            std::fflush(out);
            sigset_t both;
            sigemptyset(&both);
            sigaddset(&both, SIGINT);
            sigaddset(&both, SIGTERM);
            sigprocmask(SIG_BLOCK, &both, nullptr);
            if (signals > 1)
                raise(SIGINT);
            raise(SIGTERM);
            sigprocmask(SIG_UNBLOCK, &both, nullptr);
            std::fputs("contents\n", out);
            return true;
        },
        why);
    say("written " + std::to_string(written));
}

constexpr ChildCase child_cases[] = {
    {"drawing_loop", drawing_loop}, {"waiting_in_getch", waiting_in_getch}, {"two_signals", two_signals},
    {"own_action", own_action},     {"signal_in_write", signal_in_write}, {"waiting_in_delay", waiting_in_delay},
};

const bool child_checked = plotshow::testing::run_child_case_if_asked(child_cases);

// ---- Starting, signalling and waiting for a child -------------------------

struct Ending {
    std::string out;
    bool exited = false;
    int status = -1;
    int signal = 0;
    bool timed_out = false;
};

// Runs the child case with the png device writing into folder; standard
// input is a pipe whose writing end stays open here, so it never ends.
// Once the child said "ready" (or at once, when ready is false), sends
// signal_number, unless it is 0; waits at most 20 s for the end.
Ending run_and_signal(const char* name, const ScratchFolder& folder, int signal_number, bool ready = true,
                      const std::vector<std::string>& extra = {})
{
    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "GRAPHICS_", 9) != 0)
            env_text.emplace_back(*e);
    env_text.push_back(std::string(plotshow::testing::child_case_variable) + "=" + name);
    env_text.push_back("GRAPHICS_DEVICE=png");
    env_text.push_back("GRAPHICS_OUTPUT=" + folder.path());
    env_text.insert(env_text.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (std::string& e : env_text)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), nullptr};

    Ending ending;
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        return ending;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    // The child starts with the default actions, whatever this process has.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGHUP);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(input[0]);
    close(output[1]);
    if (spawned != 0) {
        close(input[1]);
        close(output[0]);
        return ending;
    }
    bool signalled = !ready;
    if (signalled && signal_number != 0)
        kill(pid, signal_number);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ending.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{output[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        const ssize_t n = read(output[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        ending.out.append(buffer, static_cast<std::size_t>(n));
        if (!signalled && ending.out.find("ready\n") != std::string::npos) {
            signalled = true;
            // Let it get well into its loop or its wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (signal_number != 0)
                kill(pid, signal_number);
        }
    }
    close(output[0]);
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    close(input[1]);
    ending.exited = !ending.timed_out && WIFEXITED(wait_status);
    if (ending.exited)
        ending.status = WEXITSTATUS(wait_status);
    if (!ending.timed_out && WIFSIGNALED(wait_status))
        ending.signal = WTERMSIG(wait_status);
    return ending;
}

int pixel_at(const plotshow::testing::PngPixels& p, int x, int y)
{
    return p.pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x));
}

// The screen's picture shows the yellow bar.
void expect_the_bar(const std::string& path)
{
    plotshow::testing::PngPixels pixels;
    std::string why;
    ASSERT_TRUE(plotshow::testing::read_indexed_png(path, pixels, why)) << why;
    EXPECT_EQ(pixel_at(pixels, 30, 30), YELLOW);
    EXPECT_EQ(pixel_at(pixels, 5, 5), BLACK);
}

// ---- The tests -------------------------------------------------------------

struct EndCase {
    const char* name;
    const char* child;
    int signal_number;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndedFromOutside : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndedFromOutside, WritesTheLastPictureAndEndsWithTheSignal)
{
    const EndCase& c = GetParam();
    const ScratchFolder folder;
    // The animation is written when graphics closes: in getch, whose
    // snapshot is taken before the wait, it shows that the end came
    // through the last picture.
    const Ending ending =
        run_and_signal(c.child, folder, c.signal_number, true, {"GRAPHICS_ANIMATION=" + folder.file("shown.gif")});
    EXPECT_TRUE(file_exists(folder.file("shown.gif")));
    EXPECT_FALSE(ending.timed_out) << ending.out;
    EXPECT_FALSE(ending.exited) << ending.out;
    EXPECT_EQ(ending.signal, c.signal_number) << ending.out;
    expect_the_bar(folder.file("screen-1.png"));
    EXPECT_NE(ending.out.find("graphics: snapshot written to"), std::string::npos) << ending.out;
    EXPECT_EQ(ending.out.find("getch gave"), std::string::npos) << ending.out;
    EXPECT_EQ(ending.out.find("delay returned"), std::string::npos) << ending.out;
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedFromOutside,
                         ::testing::Values(EndCase{"term_drawing", "drawing_loop", SIGTERM},
                                           EndCase{"int_drawing", "drawing_loop", SIGINT},
                                           EndCase{"hup_drawing", "drawing_loop", SIGHUP},
                                           EndCase{"term_in_getch", "waiting_in_getch", SIGTERM},
                                           EndCase{"int_in_getch", "waiting_in_getch", SIGINT},
                                           EndCase{"hup_in_getch", "waiting_in_getch", SIGHUP},
                                           EndCase{"term_in_delay", "waiting_in_delay", SIGTERM}),
                         [](const ::testing::TestParamInfo<EndCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

// In a drawing loop the picture is the last one drawn: the loop's pixels
// are in it too.
TEST(EndedFromOutside, ThePictureOfADrawingLoopIsItsLastOne)
{
    const ScratchFolder folder;
    const Ending ending = run_and_signal("drawing_loop", folder, SIGTERM);
    EXPECT_EQ(ending.signal, SIGTERM) << ending.out;
    plotshow::testing::PngPixels pixels;
    std::string why;
    ASSERT_TRUE(plotshow::testing::read_indexed_png(folder.file("screen-1.png"), pixels, why)) << why;
    // The loop's first row, coloured 0..15 in turn: pixel 101 is colour 1.
    EXPECT_EQ(pixel_at(pixels, 101, 100), 1);
    EXPECT_FALSE(file_exists(folder.file("screen-2.png")));
}

TEST(EndedFromOutside, ASecondSignalEndsAtOnceWithoutAPicture)
{
    const ScratchFolder folder;
    const Ending ending = run_and_signal("two_signals", folder, 0, false);
    EXPECT_FALSE(ending.exited) << ending.out;
    EXPECT_EQ(ending.signal, SIGTERM) << ending.out;
    EXPECT_EQ(ending.out.find("still running"), std::string::npos) << ending.out;
    EXPECT_FALSE(file_exists(folder.file("screen-1.png")));
}

struct OwnCase {
    const char* name;
    const char* action;
    const char* said;
};

void PrintTo(const OwnCase& c, std::ostream* out) { *out << c.name; }

class OwnSignalAction : public ::testing::TestWithParam<OwnCase> {};

TEST_P(OwnSignalAction, IsKept)
{
    const OwnCase& c = GetParam();
    const ScratchFolder folder;
    const Ending ending =
        run_and_signal("own_action", folder, SIGTERM, true, {std::string("PLOTSHOW_ACTION=") + c.action});
    EXPECT_TRUE(ending.exited) << ending.out;
    EXPECT_EQ(ending.status, 0) << ending.out;
    EXPECT_NE(ending.out.find(std::string(c.said) + "\n"), std::string::npos) << ending.out;
    EXPECT_NE(ending.out.find("closed\n"), std::string::npos) << ending.out;
}

INSTANTIATE_TEST_SUITE_P(Actions, OwnSignalAction,
                         ::testing::Values(OwnCase{"handler_before", "handler_before", "own handler ran"},
                                           OwnCase{"handler_after", "handler_after", "own handler ran"},
                                           OwnCase{"ignored", "ignored", "own handler did not run"}),
                         [](const ::testing::TestParamInfo<OwnCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

// One signal in the middle of a write lets it finish and ends the program
// at its next graphics call, with the picture; a second ends it at once,
// and the temporary file of the write goes with it.
TEST(EndedFromOutside, ASignalDuringAWriteFinishesItOrRemovesItsTemporary)
{
    for (const int signals : {1, 2}) {
        SCOPED_TRACE(signals);
        const ScratchFolder folder;
        const std::string target = folder.file("out.txt");
        const Ending ending = run_and_signal("signal_in_write", folder, 0, false,
                                             {"PLOTSHOW_TARGET=" + target, "PLOTSHOW_SIGNALS=" + std::to_string(signals)});
        EXPECT_FALSE(ending.exited) << ending.out;
        EXPECT_EQ(ending.signal, SIGTERM) << ending.out;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        if (signals == 1) {
            EXPECT_EQ(names, (std::vector<std::string>{"out.txt", "screen-1.png"}));
            EXPECT_EQ(plotshow::testing::read_lines(target), (std::vector<std::string>{"new contents"}));
            EXPECT_NE(ending.out.find("written 1\n"), std::string::npos) << ending.out;
        } else {
            EXPECT_EQ(names, std::vector<std::string>{});
        }
    }
}

} // namespace
