// Escape sequences of the usual terminals (xterm and the VT forms, the
// Linux console's F1..F5): ESC [ or ESC O, optional numbers separated by
// semicolons (a modifier among them is ignored), and a final byte.
#include "key_decoding.h"

#include <array>
#include <utility>

#include "input_bytes.h"

namespace plotshow::platform {
namespace {

constexpr int escape = 27;
constexpr int carriage_return = 13;
constexpr int line_feed = 10;
constexpr int backspace = 8;
constexpr int delete_byte = 127;

// Scan codes of the keys without a character code.
constexpr int scan_up = 72, scan_down = 80, scan_left = 75, scan_right = 77;
constexpr int scan_home = 71, scan_end = 79, scan_page_up = 73, scan_page_down = 81;
constexpr int scan_insert = 82, scan_delete = 83, scan_f1 = 59;

// Final letters of ESC [ ... and ESC O ... sequences.
constexpr std::array<std::pair<int, int>, 10> letter_keys{{
    {'A', scan_up},   {'B', scan_down}, {'C', scan_right}, {'D', scan_left}, {'H', scan_home},
    {'F', scan_end},  {'P', scan_f1},   {'Q', scan_f1 + 1}, {'R', scan_f1 + 2}, {'S', scan_f1 + 3},
}};

// First number of ESC [ n ~ sequences (1 and 4, and rxvt's 7 and 8, are
// Home and End).
constexpr std::array<std::pair<int, int>, 18> tilde_keys{{
    {1, scan_home},       {2, scan_insert},     {3, scan_delete},     {4, scan_end},        {5, scan_page_up},
    {6, scan_page_down},  {7, scan_home},       {8, scan_end},        {11, scan_f1},        {12, scan_f1 + 1},
    {13, scan_f1 + 2},    {14, scan_f1 + 3},    {15, scan_f1 + 4},    {17, scan_f1 + 5},    {18, scan_f1 + 6},
    {19, scan_f1 + 7},    {20, scan_f1 + 8},    {21, scan_f1 + 9},
}};

template <std::size_t N>
int look_up(const std::array<std::pair<int, int>, N>& table, int key)
{
    for (const auto& [from, to] : table)
        if (from == key)
            return to;
    return 0;
}

bool is_final_byte(int b) { return b >= 0x40 && b <= 0x7E; }

// The bytes of a sequence so far, for when it is cut short.
struct SequenceBytes {
    std::array<int, max_sequence_length> bytes{};
    int count = 0;
    bool add(int b)
    {
        if (count == max_sequence_length)
            return false;
        bytes[static_cast<std::size_t>(count++)] = b;
        return true;
    }
};

void push_scan_code(PendingKeys& keys, int code)
{
    keys.push(0);
    keys.push(code);
}

// The rest of a sequence after ESC and its introducer ('[' or 'O').
void decode_sequence(int introducer, int follow_wait_ms, PendingKeys& keys)
{
    SequenceBytes seen;
    seen.add(escape);
    seen.add(introducer);
    int first_number = -1;
    int number = -1;
    for (;;) {
        const int b = take_input_byte(follow_wait_ms);
        if (b < 0) {
            // Cut short: the bytes are keys of their own, Escape first.
            for (int i = 0; i < seen.count; ++i)
                keys.push(seen.bytes[static_cast<std::size_t>(i)]);
            return;
        }
        if (!seen.add(b))
            return; // too long to be a key: dropped
        if (introducer == '[' && seen.count == 3 && b == '[') {
            // The Linux console's F1..F5: ESC [ [ A..E.
            const int letter = take_input_byte(follow_wait_ms);
            if (letter >= 'A' && letter <= 'E')
                push_scan_code(keys, scan_f1 + letter - 'A');
            return;
        }
        if (b >= '0' && b <= '9') {
            number = (number < 0 ? 0 : number) * 10 + (b - '0');
            continue;
        }
        if (b == ';' || is_final_byte(b)) {
            if (first_number < 0)
                first_number = number < 0 ? 1 : number;
            number = -1;
        }
        if (!is_final_byte(b))
            continue; // separators and intermediate bytes
        const int code = b == '~' ? look_up(tilde_keys, first_number) : look_up(letter_keys, b);
        if (code != 0)
            push_scan_code(keys, code);
        return; // a sequence for no key of the old keyboard is dropped
    }
}

} // namespace

void decode_key(int first, int follow_wait_ms, PendingKeys& keys)
{
    switch (first) {
    case line_feed: keys.push(carriage_return); return;
    case delete_byte: keys.push(backspace); return;
    case carriage_return: {
        // CR LF, as files from the old machines end their lines, is one
        // Enter when the line feed is there already.
        const int next = take_input_byte(0);
        if (next >= 0 && next != line_feed)
            untake_input_byte(next);
        keys.push(carriage_return);
        return;
    }
    case escape: {
        const int next = take_input_byte(follow_wait_ms);
        if (next == '[' || next == 'O') {
            decode_sequence(next, follow_wait_ms, keys);
            return;
        }
        // A lone Escape; a byte after it is a key of its own.
        if (next >= 0)
            untake_input_byte(next);
        keys.push(escape);
        return;
    }
    default: keys.push(first); return;
    }
}

} // namespace plotshow::platform
