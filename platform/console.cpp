// Console keys. A device with its own keys (a window) answers first;
// otherwise keys are decoded from the keyboard's bytes of standard input,
// those after the lines that line input took. At end of input kbhit stays quiet for a stretch
// of the clock, then offers one key, so both "wait for a key" and "drain
// the keys" loops end.
#include "console.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "devices.h"
#include "end_signals.h"
#include "input_bytes.h"
#include "key_decoding.h"
#include "raw_terminal.h"

namespace plotshow::platform {
namespace {

constexpr int control_c = 3;

bool window_keys(const GraphicsState& s) { return s.device && s.device->has_keys(); }

// The first byte of a key, waiting for it, across signals that leave the
// program running.
int wait_for_byte(RawTerminal* raw)
{
    for (;;) {
        const int b = take_input_byte(-1);
        if (b != input_interrupted)
            return b;
        // Asked to end while waiting: at once (the terminal is back).
        end_if_requested();
        if (raw != nullptr)
            raw->resume();
    }
}

void note_end_of_input(GraphicsState& s)
{
    if (s.console.ended)
        return;
    s.console.ended = true;
    s.console.quiet_until_ms = clock_now_ms(s) + quiet_stretch_ms;
}

// One key from standard input into the pending keys; false at end.
bool read_key(GraphicsState& s)
{
    if (isatty(STDIN_FILENO) != 0) {
        int key = 0;
        {
            RawTerminal raw;
            const int first = wait_for_byte(&raw);
            if (first < 0)
                return false;
            decode_key(first, terminal_sequence_wait_ms, s.console.pending);
            key = first;
        }
        if (key == control_c)
            std::raise(SIGINT);
        return true;
    }
    const int first = wait_for_byte(nullptr);
    if (first < 0)
        return false;
    decode_key(first, 0, s.console.pending);
    return true;
}

// kbhit at end of input: quiet until the stretch has passed, then the
// offered key waits until getch takes it.
int end_of_input_hit(GraphicsState& s)
{
    note_end_of_input(s);
    // Scripted mouse events play out before the quiet stretch begins.
    std::uint64_t quiet_until = s.console.quiet_until_ms;
    if (s.mouse_script.active())
        quiet_until = std::max(quiet_until, s.mouse_script.end_ms() + quiet_stretch_ms);
    if (!s.console.key_offered && clock_now_ms(s) >= quiet_until)
        s.console.key_offered = true;
    return s.console.key_offered ? 1 : 0;
}

} // namespace

int console_getch(GraphicsState& s)
{
    if (window_keys(s))
        return s.device->read_key(s);
    ConsoleInput& in = s.console;
    if (!in.pending.empty())
        return in.pending.pop();
    if (in.key_offered) {
        in.key_offered = false;
        in.quiet_until_ms = clock_now_ms(s) + quiet_stretch_ms;
        return end_of_input_key;
    }
    // A dropped escape sequence gives no key: wait for the next one.
    while (in.pending.empty()) {
        if (in.ended || !read_key(s)) {
            note_end_of_input(s);
            return -1;
        }
    }
    return in.pending.pop();
}

int console_kbhit(GraphicsState& s)
{
    if (window_keys(s))
        return s.device->key_waiting(s) ? 1 : 0;
    ConsoleInput& in = s.console;
    if (!in.pending.empty() || in.key_offered)
        return 1;
    if (in.ended)
        return end_of_input_hit(s);
    if (buffered_input_bytes() > 0)
        return 1;
    // Readable means a byte or the end of input: take a byte to tell.
    int b = no_byte_in_time;
    if (isatty(STDIN_FILENO) != 0) {
        // Typed bytes count as soon as they are typed, not once a line ends.
        const RawTerminal raw;
        if (input_byte_ready())
            b = take_input_byte(0);
    } else if (input_byte_ready()) {
        b = take_input_byte(0);
    }
    if (b >= 0) {
        untake_input_byte(b);
        return 1;
    }
    return b == input_ended ? end_of_input_hit(s) : 0;
}

bool console_may_snapshot(GraphicsState& s)
{
    if (window_keys(s) || !s.console.ended)
        return true;
    if (s.console.getch_after_end >= snapshots_after_end_of_input)
        return false;
    ++s.console.getch_after_end;
    return true;
}

void console_forget_input(GraphicsState& s)
{
    s.console = ConsoleInput{};
    forget_input_bytes();
}

} // namespace plotshow::platform
