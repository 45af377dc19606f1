// The console's part of the session record: keys decoded from standard
// input but not yet taken, and where the end of input stands.
#pragma once

#include <array>
#include <cstdint>

namespace plotshow::platform {

// Keys decoded ahead of getch (the scan code after a 0, the bytes of a
// cut-short escape sequence), oldest first.
class PendingKeys {
public:
    bool empty() const { return count_ == 0; }
    // A full queue drops the key; one escape sequence yields at most
    // max_sequence_length keys, fewer than the queue holds.
    void push(int key)
    {
        if (count_ < keys_.size())
            keys_[count_++] = key;
    }
    int pop()
    {
        const int key = keys_[0];
        for (std::size_t i = 1; i < count_; ++i)
            keys_[i - 1] = keys_[i];
        --count_;
        return key;
    }
    void clear() { count_ = 0; }

private:
    std::array<int, 24> keys_{};
    std::size_t count_ = 0;
};

struct ConsoleInput {
    PendingKeys pending;
    // Standard input has ended (the keyboard keeps its end-of-input mark, so it
    // stays ended).
    bool ended = false;
    // At end of input: kbhit reports the offered key from this point of the
    // clock on; getch taking the key starts the next quiet stretch.
    std::uint64_t quiet_until_ms = 0;
    bool key_offered = false;
    // getch calls made since the input ended, which bound the snapshots
    // they take.
    unsigned getch_after_end = 0;
};

} // namespace plotshow::platform
