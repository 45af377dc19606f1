// The console keys without a window: bytes of standard input, read raw and
// without echo from a terminal, -1 at once at end of input; kbhit never
// blocks.
#include <graphics.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "standard_input.h"
#include "test_support.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::OpenFile;
using plotshow::testing::Pipe;
using plotshow::testing::PseudoTerminal;
using plotshow::testing::StandardInput;

namespace {

using Clock = std::chrono::steady_clock;

TEST(ConsoleInput, EndOfInputGivesMinusOneAtOnceWithAndWithoutGraphics)
{
    const OpenFile empty("/dev/null", O_RDONLY);
    const StandardInput input(empty.fd());
    for (const bool graphics_open : {false, true}) {
        SCOPED_TRACE(graphics_open ? "graphics open" : "graphics closed");
        std::unique_ptr<GraphicsSession> session;
        if (graphics_open)
            session = std::make_unique<GraphicsSession>();
        const auto start = Clock::now();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(getch(), -1);
        // Ended input counts as waiting, so a kbhit loop reaches the getch.
        EXPECT_NE(kbhit(), 0);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    }
}

TEST(ConsoleInput, PipedBytesComeOneAtATimeAndKbhitNeverBlocks)
{
    Pipe keys;
    const StandardInput input(keys.read_end());
    EXPECT_EQ(kbhit(), 0) << "nothing written yet";
    ASSERT_TRUE(keys.write("a\r\xff"));
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 13);
    EXPECT_EQ(getch(), 255) << "bytes are unsigned, so 0xFF is not end of input";
    EXPECT_EQ(kbhit(), 0);
    keys.close_write_end();
    EXPECT_EQ(getch(), -1);
}

// Calls getch on the terminal and types keys only once getch has put the
// terminal in raw no-echo mode; if it never does, the keys go with an Enter
// so that a cooked read still ends.
int getch_typed_in_raw_mode(const PseudoTerminal& pty, const std::string& keys, bool& saw_raw_mode)
{
    std::atomic<bool> raw{false};
    std::thread typist([&] {
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < deadline && !raw) {
            if ((pty.settings().c_lflag & (ICANON | ECHO)) == 0)
                raw = true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pty.type(raw ? keys : keys + "\n");
    });
    const int key = getch();
    typist.join();
    saw_raw_mode = raw;
    return key;
}

void expect_same_settings(const termios& before, const termios& after)
{
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
    EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
}

TEST(ConsoleTerminal, ReadsEachKeyRawWithoutEchoAndRestoresTheTerminal)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const StandardInput input(pty.terminal());
    const termios cooked = pty.settings();
    ASSERT_NE(cooked.c_lflag & ECHO, 0U) << "a new terminal echoes";

    struct Case {
        const char* keys;
        int key;
    };
    for (const Case c : {Case{"q", 'q'}, Case{"\r", 13}, Case{"\x1b", 27}, Case{"xy", 'x'}}) {
        SCOPED_TRACE(c.keys);
        bool saw_raw_mode = false;
        EXPECT_EQ(getch_typed_in_raw_mode(pty, c.keys, saw_raw_mode), c.key);
        EXPECT_TRUE(saw_raw_mode);
        EXPECT_EQ(pty.echoed(), "") << "raw mode echoes nothing";
        expect_same_settings(cooked, pty.settings());
    }
    ASSERT_NE(kbhit(), 0) << "the second typed key waits for the next getch";
    EXPECT_EQ(getch(), 'y');
}

TEST(ConsoleTerminal, KbhitSeesAKeyTypedWithoutEnter)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const StandardInput input(pty.terminal());
    const termios cooked = pty.settings();
    EXPECT_EQ(kbhit(), 0);
    ASSERT_TRUE(pty.type("k"));
    EXPECT_NE(kbhit(), 0) << "a key counts once typed, not once its line ends";
    EXPECT_EQ(getch(), 'k');
    EXPECT_EQ(kbhit(), 0);
    expect_same_settings(cooked, pty.settings());
}

std::atomic<bool> interrupted{false};
std::atomic<bool> echo_on_when_interrupted{false};

TEST(ConsoleTerminal, ControlCInterruptsOnlyOnceTheTerminalIsRestored)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const StandardInput input(pty.terminal());
    static int terminal_fd = -1;
    terminal_fd = pty.terminal();
    interrupted = false;
    struct sigaction action{};
    struct sigaction previous{};
    action.sa_handler = [](int) {
        termios t{};
        tcgetattr(terminal_fd, &t);
        echo_on_when_interrupted = (t.c_lflag & ECHO) != 0;
        interrupted = true;
    };
    sigaction(SIGINT, &action, &previous);
    bool saw_raw_mode = false;
    const int key = getch_typed_in_raw_mode(pty, "\x03", saw_raw_mode);
    sigaction(SIGINT, &previous, nullptr);
    EXPECT_TRUE(saw_raw_mode);
    EXPECT_EQ(key, 3);
    EXPECT_TRUE(interrupted);
    EXPECT_TRUE(echo_on_when_interrupted);
}

} // namespace
