// The mouse events and key state a window keeps for the window dialect:
// one queue per kind that forgets its oldest event when full, the window's
// SDL events turned into kinds and screen pixels (double clicks from SDL's
// click count), the handlers, and the desktop's key codes held and pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse_clicks.h"

#if PLOTSHOW_HAVE_SDL2
#include "device_window_input.h"
#endif

using plotshow::platform::click_queue_depth;
using plotshow::platform::MouseClicks;
using plotshow::platform::mouse_kind_index;

namespace {

// An index is the kind minus 0x200, so 0x203 gives 3 and 0x209 gives 9. The neighbours 0x1FF and
// 0x20A pin both ends of the range; they, 0 and a negative number must give -1, since any other
// answer would pick a queue that does not belong to the kind.
TEST(MouseClicks, KindsAreTheDesktopsMessageNumbers)
{
    struct Case {
        int kind;
        int index;
    };
    for (const Case c : {Case{0x1FF, -1}, Case{0x200, 0}, Case{0x203, 3}, Case{0x209, 9}, Case{0x20A, -1},
                         Case{0, -1}, Case{-0x200, -1}}) {
        EXPECT_EQ(mouse_kind_index(c.kind), c.index) << std::hex << c.kind;
    }
}

TEST(MouseClicks, AFullQueueForgetsItsOldestEvents)
{
    MouseClicks clicks;
    const int extra = 6;
    // Event i is recorded at (i, -i), so each event names its own place in the order. With six
    // more events than the queue holds, events 0 to 5 must be gone.
    for (int i = 0; i < static_cast<int>(click_queue_depth) + extra; ++i)
        clicks.record(1, i, -i);
    int x = 0;
    int y = 0;
    // Starts at extra because (6, -6) is now the oldest event left; the loop then empties the
    // queue exactly.
    for (int i = extra; i < static_cast<int>(click_queue_depth) + extra; ++i) {
        ASSERT_TRUE(clicks.take(1, x, y));
        EXPECT_EQ(x, i);
        EXPECT_EQ(y, -i);
    }
    // A take from an empty queue returns false and still writes -1 to both outputs, so no earlier
    // position can pass for a new click.
    EXPECT_FALSE(clicks.take(1, x, y));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_FALSE(clicks.waiting(1));
}

TEST(MouseClicks, QueuesWrapAroundAndClearAlone)
{
    MouseClicks clicks;
    int x = 0;
    int y = 0;
    // Round after round through the ring, one kind beside another.
    for (int round = 0; round < 3 * static_cast<int>(click_queue_depth); ++round) {
        // Kind 0 gains and loses one event a round, so its place moves three times round the ring
        // while it holds at most one. Kind 9 is never taken here, so from round click_queue_depth
        // on it is full and dropping events beside it.
        clicks.record(0, round, round + 1);
        clicks.record(9, -round, 0);
        ASSERT_TRUE(clicks.take(0, x, y));
        ASSERT_EQ(x, round);
        ASSERT_EQ(y, round + 1);
    }
    EXPECT_FALSE(clicks.waiting(0));
    EXPECT_TRUE(clicks.waiting(9));
    clicks.clear(9);
    EXPECT_FALSE(clicks.waiting(9));
    // The event recorded after the clear must come out first: nothing of the overfull queue may
    // stand before it.
    clicks.record(9, 4, 4);
    ASSERT_TRUE(clicks.take(9, x, y));
    EXPECT_EQ(x, 4);
}

#if PLOTSHOW_HAVE_SDL2

using plotshow::platform::WindowInput;
using plotshow::platform::WindowMapping;

// EGA's 640 x 350 shown in a 1280 x 960 window.
constexpr WindowMapping ega_at_scale_two{1280, 960, 640, 350};

SDL_Event motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// clicks is the number that tells a double click from a plain press; its default of 1 makes an
// ordinary single press or release.
SDL_Event button(Uint32 type, Uint8 which, int x, int y, Uint8 clicks = 1)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = clicks;
    return e;
}

// Only the scancode is filled in, not the key symbol, so the key tests hold only while the input
// goes by scancode.
SDL_Event key_down(SDL_Scancode scancode)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    return e;
}

// The kinds waiting, each with its events, as "kind:x,y ...".
std::string waiting_events(WindowInput& input)
{
    std::string text;
    for (int k = 0; k < plotshow::platform::mouse_kind_count; ++k) {
        int x = 0;
        int y = 0;
        // Taking removes the events, so a second call on the same input gives "". The text is
        // ordered by kind first and by arrival only within a kind, and the kind is printed in
        // decimal: index 1 appears as 513.
        while (input.clicks().take(k, x, y))
            text += (text.empty() ? "" : " ") + std::to_string(0x200 + k) + ":" + std::to_string(x) + "," +
                    std::to_string(y);
    }
    return text;
}

// Positions scale by 640/1280 and 350/960 and round down: the move at (641, 481) gives 320.5 and
// 175.36, so 320,175, and a press at (200, 100) gives 100,36. Positions outside the window are
// held to the nearest edge pixel, which turns (5000, -3) into 639,0.
TEST(WindowInput, EventsBecomeKindsAtScreenPixels)
{
    struct Case {
        const char* name;
        SDL_Event event;
        const char* queued;
    };
    // An even click count makes a double click and an odd one a plain press: the left button's
    // third press is 513 again, and the middle button's count of 4 gives 521. Side buttons and
    // keys must queue nothing.
    const std::vector<Case> cases{
        {"a move", motion(641, 481), "512:320,175"},
        {"the far corner", motion(1279, 959), "512:639,349"},
        {"beyond the window", motion(5000, -3), "512:639,0"},
        {"left press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100), "513:100,36"},
        {"left release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 100), "514:100,36"},
        {"left second press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100, 2), "515:100,36"},
        {"left third press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100, 3), "513:100,36"},
        {"right press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 2), "516:1,0"},
        {"right release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 2, 2), "517:1,0"},
        {"right double click", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 2, 2), "518:1,0"},
        {"middle press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 959), "519:0,349"},
        {"middle release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, 959), "520:0,349"},
        {"middle double click", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 959, 4), "521:0,349"},
        {"a side button", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 9, 9), ""},
        {"a key", key_down(SDL_SCANCODE_A), ""},
    };
    for (const Case& c : cases) {
        // A new input for each case, so a queued event or a press cannot reach the next one.
        WindowInput input;
        input.handle(c.event, ega_at_scale_two);
        EXPECT_EQ(waiting_events(input), c.queued) << c.name;
    }
}

// The handler is a plain function taking only x and y, so it has no other place to leave its calls
// than a variable outside the test.
std::vector<std::string> handler_calls;
void left_press_handler(int x, int y) { handler_calls.push_back(std::to_string(x) + "," + std::to_string(y)); }

TEST(WindowInput, AHandlerIsCalledForItsKindAndTheEventIsQueuedToo)
{
    // The list outlives the test, so a repeated run in the same process would otherwise start with
    // old calls.
    handler_calls.clear();
    WindowInput input;
    input.clicks().set_handler(1, left_press_handler);
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100), ega_at_scale_two);
    input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 100), ega_at_scale_two);
    input.handle(motion(10, 10), ega_at_scale_two);
    // Row 960 is one past the window's last; it scales to 350 and is held to 349. The handler must
    // get the same position as the queue does.
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 4, 960), ega_at_scale_two);
    EXPECT_EQ(handler_calls, (std::vector<std::string>{"100,36", "2,349"}));
    // The move at (10, 10) comes first although it was sent third, since the text goes kind by
    // kind.
    EXPECT_EQ(waiting_events(input), "512:5,3 513:100,36 513:2,349 514:100,36");
}

TEST(WindowInput, KeyStateHoldsWhileHeldAndPressedUntilAsked)
{
    // Takes the place of SDL's key array. handle() does not change it, so each test sets the held
    // state here and the press through an event.
    std::vector<Uint8> keyboard(SDL_NUM_SCANCODES, 0);
    const int size = static_cast<int>(keyboard.size());
    WindowInput input;
    EXPECT_EQ(input.key_state(0x25, keyboard.data(), size, 0), 0);
    input.handle(key_down(SDL_SCANCODE_LEFT), ega_at_scale_two);
    keyboard[SDL_SCANCODE_LEFT] = 1;
    // The answer joins two sources: 0x8000 comes from the key array, 1 from a key-down event seen
    // since this key was last asked for. Asking uses up the 1, so the next call gives 0x8000
    // alone.
    EXPECT_EQ(input.key_state(0x25, keyboard.data(), size, 0), 0x8001) << "held, and pressed since the last call";
    EXPECT_EQ(input.key_state(0x25, keyboard.data(), size, 0), 0x8000) << "still held";
    keyboard[SDL_SCANCODE_LEFT] = 0;
    EXPECT_EQ(input.key_state(0x25, keyboard.data(), size, 0), 0);
    // Pressed and released between two calls: only the pressed bit.
    input.handle(key_down(SDL_SCANCODE_SPACE), ega_at_scale_two);
    EXPECT_EQ(input.key_state(0x20, keyboard.data(), size, 0), 1);
    EXPECT_EQ(input.key_state(0x20, keyboard.data(), size, 0), 0);
}

TEST(WindowInput, KeyCodesNameTheirKeys)
{
    struct Case {
        int code;
        SDL_Scancode scancode;
    };
    // Several keys may answer to one code: both Return and the keypad's Enter give 0x0D, and
    // either shift key gives 0x10, while 0xA1 is the right shift alone.
    const std::vector<Case> cases{
        {0x08, SDL_SCANCODE_BACKSPACE}, {0x09, SDL_SCANCODE_TAB},   {0x0D, SDL_SCANCODE_RETURN},
        {0x0D, SDL_SCANCODE_KP_ENTER},  {0x10, SDL_SCANCODE_LSHIFT}, {0x10, SDL_SCANCODE_RSHIFT},
        {0x11, SDL_SCANCODE_RCTRL},     {0x1B, SDL_SCANCODE_ESCAPE}, {0x20, SDL_SCANCODE_SPACE},
        {0x25, SDL_SCANCODE_LEFT},      {0x26, SDL_SCANCODE_UP},     {0x27, SDL_SCANCODE_RIGHT},
        {0x28, SDL_SCANCODE_DOWN},      {'0', SDL_SCANCODE_0},       {'1', SDL_SCANCODE_1},
        {'9', SDL_SCANCODE_9},          {'A', SDL_SCANCODE_A},       {'Z', SDL_SCANCODE_Z},
        {0x70, SDL_SCANCODE_F1},        {0x7B, SDL_SCANCODE_F12},    {0xA1, SDL_SCANCODE_RSHIFT},
    };
    for (const Case& c : cases) {
        std::vector<Uint8> keyboard(SDL_NUM_SCANCODES, 0);
        keyboard[c.scancode] = 1;
        WindowInput input;
        input.handle(key_down(c.scancode), ega_at_scale_two);
        EXPECT_EQ(input.key_state(c.code, keyboard.data(), SDL_NUM_SCANCODES, 0), 0x8001)
            << "code " << c.code << " scancode " << c.scancode;
    }
    // A one-sided code does not answer for the other side, and a small
    // letter's code is no key.
    std::vector<Uint8> keyboard(SDL_NUM_SCANCODES, 0);
    keyboard[SDL_SCANCODE_RSHIFT] = 1;
    keyboard[SDL_SCANCODE_A] = 1;
    WindowInput input;
    EXPECT_EQ(input.key_state(0xA0, keyboard.data(), SDL_NUM_SCANCODES, 0), 0);
    EXPECT_EQ(input.key_state('a', keyboard.data(), SDL_NUM_SCANCODES, 0), 0);
    // Codes just outside 0 to 255 must answer 0 like an unused code, on either side of the range.
    EXPECT_EQ(input.key_state(-1, keyboard.data(), SDL_NUM_SCANCODES, 0), 0);
    EXPECT_EQ(input.key_state(256, keyboard.data(), SDL_NUM_SCANCODES, 0), 0);
}

TEST(WindowInput, MouseButtonsAreKeysToo)
{
    WindowInput input;
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0), ega_at_scale_two);
    // Buttons need no key array, hence the null pointer and size 0: the held bit comes from the
    // button mask in the last argument. The right button has both an event and its mask bit,
    // giving 0x8001; the left has neither; the middle has only the mask, giving 0x8000.
    EXPECT_EQ(input.key_state(0x02, nullptr, 0, SDL_BUTTON_RMASK), 0x8001);
    EXPECT_EQ(input.key_state(0x01, nullptr, 0, SDL_BUTTON_RMASK), 0);
    EXPECT_EQ(input.key_state(0x04, nullptr, 0, SDL_BUTTON_MMASK), 0x8000);
}

#endif

} // namespace
