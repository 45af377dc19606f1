// The mouse events a window keeps for the program: one queue of positions
// per kind (WM_MOUSEMOVE .. WM_MBUTTONDBLCLK), and the handler the program
// registered for each kind.
#pragma once

#include <array>
#include <cstddef>

namespace plotshow::platform {

// The kinds are the desktop's message numbers, 0x200 .. 0x209.
inline constexpr int first_mouse_kind = 0x200;
inline constexpr int mouse_kind_count = 10;
// Events kept per kind; a full queue forgets its oldest event, so a program
// that reads late still gets the latest ones.
inline constexpr std::size_t click_queue_depth = 64;

using MouseHandler = void (*)(int x, int y);

// The index 0..9 of a kind, or -1 for a number that is not a mouse kind.
int mouse_kind_index(int kind);

class MouseClicks {
public:
    // A new event of kind index k at (x, y), screen pixels.
    void record(int k, int x, int y);
    bool waiting(int k) const { return queues_[index(k)].count != 0; }
    // Takes the oldest event of kind index k into x and y; false (and -1,
    // -1) when none waits.
    bool take(int k, int& x, int& y);
    void clear(int k) { queues_[index(k)] = Queue{}; }
    void set_handler(int k, MouseHandler h) { handlers_[index(k)] = h; }
    MouseHandler handler(int k) const { return handlers_[index(k)]; }
    // For the old mouse service: the presses (a double click's too) or the
    // releases of button 0 (left), 1 (right) or 2 (middle) since the last
    // question, and where the last of them was; the count starts again at
    // 0. False for another button number.
    bool take_button_count(int button, bool releases, int& count, int& x, int& y);

private:
    struct Position {
        int x = 0;
        int y = 0;
    };
    struct Queue {
        std::array<Position, click_queue_depth> events{};
        std::size_t first = 0;
        std::size_t count = 0;
    };
    struct ButtonCount {
        int count = 0;
        Position last;
    };
    static std::size_t index(int k) { return static_cast<std::size_t>(k); }

    std::array<Queue, mouse_kind_count> queues_{};
    // [0] presses, [1] releases; each by button.
    std::array<std::array<ButtonCount, 3>, 2> button_counts_{};
    std::array<MouseHandler, mouse_kind_count> handlers_{};
};

} // namespace plotshow::platform
