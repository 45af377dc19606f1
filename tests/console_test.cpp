// The console keys without a window: bytes of standard input, read raw and
// without echo from a terminal, -1 at once at end of input; kbhit never
// blocks. The terminal comes back as it was on signals too, and
// non-blocking standard input still waits for its key.
#include <graphics.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "standard_input.h"
#include "test_support.h"

using plotshow::testing::GraphicsSession;
using plotshow::testing::OpenFile;
using plotshow::testing::Pipe;
using plotshow::testing::PseudoTerminal;
using plotshow::testing::StandardInput;

namespace {

using Clock = std::chrono::steady_clock;

// Reading /dev/null gives zero bytes at once, so every getch here meets end of input, not a quiet
// source that may still deliver.
TEST(ConsoleInput, EndOfInputGivesMinusOneAtOnceWithAndWithoutGraphics)
{
    const OpenFile empty("/dev/null", O_RDONLY);
    const StandardInput input(empty.fd());
    // Runs once without graphics and once with a session open, since the answer must not depend on
    // it. The session closes at the end of its pass.
    for (const bool graphics_open : {false, true}) {
        SCOPED_TRACE(graphics_open ? "graphics open" : "graphics closed");
        std::unique_ptr<GraphicsSession> session;
        if (graphics_open)
            session = std::make_unique<GraphicsSession>();
        const auto start = Clock::now();
        // Repeated because the end of input must stay the end: a second or third getch may not
        // start to wait.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(getch(), -1);
        // At end of input kbhit stays quiet for a stretch of the clock.
        EXPECT_EQ(kbhit(), 0);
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
    // An empty pipe gave kbhit 0 above because a writer was still there. With the write end
    // closed, the same empty pipe means end of input, and getch answers -1 instead of waiting.
    keys.close_write_end();
    EXPECT_EQ(getch(), -1);
}

// Calls getch on the terminal and types keys only once getch has put the
// terminal in raw no-echo mode; if it never does, the keys go with an Enter
// so that a cooked read still ends.
int getch_typed_in_raw_mode(const PseudoTerminal& pty, const std::string& keys, bool& saw_raw_mode)
{
    std::atomic<bool> raw{false};
    // The typist needs its own thread because getch blocks the calling one. It captures locals by
    // reference, so it must be joined before this function returns.
    std::thread typist([&] {
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < deadline && !raw) {
            // Both bits have to be clear: a terminal with echo off but still reading whole lines
            // does not count as raw.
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

// Compares the local and input flags and the two control values that govern a raw read, VMIN and
// VTIME. Output flags, control flags and the other control characters are not compared.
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
    // Without echo at the start, the later checks that nothing was echoed and that the settings
    // came back would prove nothing.
    ASSERT_NE(cooked.c_lflag & ECHO, 0U) << "a new terminal echoes";

    struct Case {
        const char* keys;
        int key;
    };
    // The "xy" case has to stay last: its getch takes only 'x', and the 'y' left over would be the
    // answer to any case after it.
    for (const Case c : {Case{"q", 'q'}, Case{"\r", 13}, Case{"\x1b", 27}, Case{"xy", 'x'}}) {
        SCOPED_TRACE(c.keys);
        bool saw_raw_mode = false;
        EXPECT_EQ(getch_typed_in_raw_mode(pty, c.keys, saw_raw_mode), c.key);
        EXPECT_TRUE(saw_raw_mode);
        EXPECT_EQ(pty.echoed(), "") << "raw mode echoes nothing";
        // Checked inside the loop, so the terminal must be back after each single getch and not
        // only at the end.
        expect_same_settings(cooked, pty.settings());
    }
    // The 'y' was typed without Enter and the terminal is cooked again by now, yet it must count
    // as waiting. This asserts because getch below would block if the 'y' were lost.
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

// scanf takes "42" and stops at the newline, which stays in stdio's buffer. getch must pass it by
// and wait for 'k', and getchar must still find it afterwards.
TEST(ConsoleTerminal, GetchAfterALineOfScanfWaitsForANewKey)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const StandardInput input(pty.terminal());
    ASSERT_TRUE(pty.type("42\n"));
    int number = 0;
    ASSERT_EQ(std::scanf("%d", &number), 1);
    EXPECT_EQ(number, 42);
    bool saw_raw_mode = false;
    EXPECT_EQ(getch_typed_in_raw_mode(pty, "k", saw_raw_mode), 'k') << "the line's end is scanf's, not a key";
    EXPECT_TRUE(saw_raw_mode);
    EXPECT_EQ(std::getchar(), '\n');
}

// These live at namespace scope because a signal handler is a plain function pointer, so its
// lambda can capture nothing.
std::atomic<bool> interrupted{false};
std::atomic<bool> echo_on_when_interrupted{false};

TEST(ConsoleTerminal, ControlCInterruptsOnlyOnceTheTerminalIsRestored)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const StandardInput input(pty.terminal());
    // Static so that the handler can reach it without a capture. It is assigned separately because
    // a static's initializer runs only once, while each run of the test has a new terminal.
    static int terminal_fd = -1;
    terminal_fd = pty.terminal();
    interrupted = false;
    struct sigaction action{};
    struct sigaction previous{};
    // Looks at the terminal at the very moment the signal arrives. Checking after getch returns
    // would not show whether the echo came back before or after the handler ran.
    action.sa_handler = [](int) {
        termios t{};
        tcgetattr(terminal_fd, &t);
        echo_on_when_interrupted = (t.c_lflag & ECHO) != 0;
        interrupted = true;
    };
    sigaction(SIGINT, &action, &previous);
    bool saw_raw_mode = false;
    // In raw mode the terminal's interrupt character is disabled, so Ctrl-C arrives as plain byte
    // 3. The key must be returned and SIGINT must be delivered as well.
    const int key = getch_typed_in_raw_mode(pty, "\x03", saw_raw_mode);
    sigaction(SIGINT, &previous, nullptr);
    EXPECT_TRUE(saw_raw_mode);
    EXPECT_EQ(key, 3);
    EXPECT_TRUE(interrupted);
    EXPECT_TRUE(echo_on_when_interrupted);
}

// ---- Escape sequences and signal keys on a terminal ---------------------

TEST(ConsoleTerminal, TranslatesTheKeysEscapeSequencesAndKeepsALoneEscape)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const StandardInput input(pty.terminal());
    struct Case {
        const char* keys;
        std::vector<int> codes;
    };
    // An extended key takes two getch calls, first 0 and then its code: "\x1b[21~" gives 0, then
    // KEY_F10. "\x1b[1;5D" carries extra parameters and still gives plain KEY_LEFT. Single bytes
    // give one code, with 0x7F turned into 8 and newline into 13.
    const std::vector<Case> cases{
        {"\x1b[A", {0, KEY_UP}},         {"\x1bOB", {0, KEY_DOWN}},    {"\x1b[1;5D", {0, KEY_LEFT}},
        {"\x1b[5~", {0, KEY_PGUP}},      {"\x1bOP", {0, KEY_F1}},      {"\x1b[21~", {0, KEY_F10}},
        {"\x1b", {27}},                   {"\x7f", {8}},                {"\n", {13}},
        {"\t", {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        bool saw_raw_mode = false;
        EXPECT_EQ(getch_typed_in_raw_mode(pty, c.keys, saw_raw_mode), c.codes[0]);
        EXPECT_TRUE(saw_raw_mode);
        for (std::size_t i = 1; i < c.codes.size(); ++i)
            EXPECT_EQ(getch(), c.codes[i]);
        // Leftover bytes of a sequence, such as the "5D" of "\x1b[1;5D", would show up here and
        // would also spoil the next case.
        EXPECT_EQ(kbhit(), 0) << "the whole sequence was one key";
    }
}

TEST(ConsoleTerminal, RawModeLeavesControlBackslashAndControlZTheirSignals)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const StandardInput input(pty.terminal());
    const termios cooked = pty.settings();
    termios raw{};
    std::thread typist([&] {
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < deadline && (pty.settings().c_lflag & ECHO) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The settings are copied before the key is typed, because getch puts the terminal back
        // once it has its key. The main thread reads the copy only after the join.
        raw = pty.settings();
        pty.type("k");
    });
    EXPECT_EQ(getch(), 'k');
    typist.join();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0U);
    EXPECT_NE(raw.c_lflag & ISIG, 0U);
    EXPECT_EQ(raw.c_cc[VINTR], _POSIX_VDISABLE) << "Ctrl-C comes as byte 3";
    EXPECT_EQ(raw.c_cc[VQUIT], cooked.c_cc[VQUIT]);
    EXPECT_EQ(raw.c_cc[VSUSP], cooked.c_cc[VSUSP]);
}

// A child process waiting in getch on the terminal, in a process group of
// its own so that a stop signal stops it.
class WaitingChild {
public:
    // The child never leaves this constructor: it ends in _exit with its key as the exit status.
    // Only the parent gets an object, which keeps a reference to the terminal, so the
    // PseudoTerminal must outlive it.
    explicit WaitingChild(const PseudoTerminal& pty) : pty_(pty)
    {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            // SIGQUIT dumps core by default; a limit of zero keeps the child from leaving a core
            // file behind.
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            dup2(pty.terminal(), STDIN_FILENO);
            // _exit skips the exit handlers and stdio buffers copied from the test process. An
            // exit status holds eight bits, so 'k' comes through as it is and -1 would show as
            // 255.
            _exit(getch() & 0xFF);
        }
    }
    // Kills a child that a failed assertion left waiting, and collects it. SIGKILL also ends a
    // stopped child. A reaped child is left alone, since its process number may belong to another
    // process by then.
    ~WaitingChild()
    {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    WaitingChild(const WaitingChild&) = delete;
    WaitingChild& operator=(const WaitingChild&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits until the terminal is raw (wanted true) or cooked again.
    bool wait_for_raw_mode(bool wanted) const
    {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            // Echo off counts as raw. With wanted true this waits for echo to go off, with wanted
            // false for it to come on; after five seconds it gives up and returns false.
            if (((pty_.settings().c_lflag & ECHO) == 0) == wanted)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void signal(int number) const { kill(pid_, number); }
    // Passes options to waitpid, so 0 waits for the child's end and WUNTRACED also reports a stop.
    // A stopped child is not reaped, so the destructor still has to end it.
    int wait_status(int options)
    {
        int status = 0;
        waitpid(pid_, &status, options);
        reaped_ = !WIFSTOPPED(status);
        return status;
    }

private:
    const PseudoTerminal& pty_;
    pid_t pid_ = -1;
    bool reaped_ = false;
};

TEST(ConsoleTerminal, SignalsThatEndTheProgramPutTheTerminalBackFirst)
{
    for (const int number : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        SCOPED_TRACE(strsignal(number));
        PseudoTerminal pty;
        ASSERT_TRUE(pty.ok());
        const termios cooked = pty.settings();
        WaitingChild child(pty);
        ASSERT_TRUE(child.started());
        // The signal may go only once getch has made the terminal raw. Sent earlier, it would end
        // the child before there was anything to put back.
        ASSERT_TRUE(child.wait_for_raw_mode(true));
        child.signal(number);
        const int status = child.wait_status(0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the program";
        EXPECT_EQ(WTERMSIG(status), number);
        expect_same_settings(cooked, pty.settings());
    }
}

TEST(ConsoleTerminal, StopAndContinueGiveTheTerminalBackMeanwhileAndWaitOn)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const termios cooked = pty.settings();
    WaitingChild child(pty);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_for_raw_mode(true));
    child.signal(SIGTSTP);
    // Without WUNTRACED this would keep waiting, because a stopped child has not ended.
    const int stopped = child.wait_status(WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(stopped));
    expect_same_settings(cooked, pty.settings());
    child.signal(SIGCONT);
    ASSERT_TRUE(child.wait_for_raw_mode(true)) << "waiting again, raw again";
    ASSERT_TRUE(pty.type("k"));
    const int status = child.wait_status(0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 'k');
    expect_same_settings(cooked, pty.settings());
}

std::atomic<int> terminations_seen{0};

TEST(ConsoleTerminal, AProgramsOwnHandlerRunsAndGetchWaitsOnForItsKey)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const StandardInput input(pty.terminal());
    const termios cooked = pty.settings();
    struct sigaction action{};
    struct sigaction previous{};
    action.sa_handler = [](int) { ++terminations_seen; };
    sigaction(SIGTERM, &action, &previous);
    terminations_seen = 0;
    std::thread sender([&] {
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        // Both waits share the one deadline, so the sender types its key after about three seconds
        // even if the terminal never turns raw, and getch can still return.
        auto wait_raw = [&] {
            while (Clock::now() < deadline && (pty.settings().c_lflag & ECHO) != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        wait_raw();
        kill(getpid(), SIGTERM);
        while (Clock::now() < deadline && terminations_seen == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Gives getch a moment to settle after the handler has run, before the terminal is looked
        // at again.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wait_raw();
        pty.type("z");
    });
    const int key = getch();
    sender.join();
    sigaction(SIGTERM, &previous, nullptr);
    EXPECT_EQ(terminations_seen, 1);
    EXPECT_EQ(key, 'z');
    expect_same_settings(cooked, pty.settings());
    struct sigaction now{};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, previous.sa_handler) << "the program's action is back after getch";
}

// ---- Non-blocking standard input ----------------------------------------

TEST(ConsoleInput, NonBlockingInputWaitsForTheKeyThatComesLater)
{
    Pipe keys;
    const int flags = fcntl(keys.read_end(), F_GETFL);
    // Adds the flag to those already set. A read from the empty pipe now fails at once with EAGAIN
    // instead of blocking, which must not be taken for the zero bytes that mean end of input.
    ASSERT_EQ(fcntl(keys.read_end(), F_SETFL, flags | O_NONBLOCK), 0);
    const StandardInput input(keys.read_end());
    EXPECT_EQ(kbhit(), 0) << "nothing yet is not the end";
    std::thread typist([&] {
        // The delay lets getch begin on an empty pipe, so that it has to wait for the key rather
        // than find it there.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        keys.write("k");
    });
    EXPECT_EQ(getch(), 'k');
    typist.join();
    EXPECT_EQ(kbhit(), 0);
    keys.close_write_end();
    EXPECT_EQ(getch(), -1);
}

} // namespace
