/*
 * Translates a window's SDL events into the desktop's mouse kinds and key codes. Mouse events are
 * scaled to screen pixels, recorded in clicks_ and passed to a handler if their kind has one.
 * Presses of keys and buttons are also latched in pressed_, indexed by desktop key code, until
 * key_state asks about that code. key_state joins the latch with the live keyboard and button
 * state its caller passes in, so a press shows up there only after handle has seen its event.
 */
#include "device_window_input.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "sessions.h"

namespace plotshow::platform {
namespace {

// Desktop key codes of the mouse buttons.
constexpr int vk_left_button = 0x01;
constexpr int vk_right_button = 0x02;
constexpr int vk_middle_button = 0x04;

// One pairing of the two numberings. Neither side is unique in the table, so a lookup must go
// through all rows.
struct VirtualKey {
    int code;
    SDL_Scancode scancode;
};

// The desktop's codes of the keys beyond digits and letters: Shift, Ctrl
// and Alt answer for either side, 0xA0..0xA3 for one side only.
constexpr std::array<VirtualKey, 38> named_keys{{
    {0x08, SDL_SCANCODE_BACKSPACE}, {0x09, SDL_SCANCODE_TAB},     {0x0D, SDL_SCANCODE_RETURN},
    {0x0D, SDL_SCANCODE_KP_ENTER},  {0x10, SDL_SCANCODE_LSHIFT},  {0x10, SDL_SCANCODE_RSHIFT},
    {0x11, SDL_SCANCODE_LCTRL},     {0x11, SDL_SCANCODE_RCTRL},   {0x12, SDL_SCANCODE_LALT},
    {0x12, SDL_SCANCODE_RALT},      {0x1B, SDL_SCANCODE_ESCAPE},  {0x20, SDL_SCANCODE_SPACE},
    {0x21, SDL_SCANCODE_PAGEUP},    {0x22, SDL_SCANCODE_PAGEDOWN}, {0x23, SDL_SCANCODE_END},
    {0x24, SDL_SCANCODE_HOME},      {0x25, SDL_SCANCODE_LEFT},    {0x26, SDL_SCANCODE_UP},
    {0x27, SDL_SCANCODE_RIGHT},     {0x28, SDL_SCANCODE_DOWN},    {0x2D, SDL_SCANCODE_INSERT},
    {0x2E, SDL_SCANCODE_DELETE},    {0xA0, SDL_SCANCODE_LSHIFT},  {0xA1, SDL_SCANCODE_RSHIFT},
    {0xA2, SDL_SCANCODE_LCTRL},     {0xA3, SDL_SCANCODE_RCTRL},   {0x70, SDL_SCANCODE_F1},
    {0x71, SDL_SCANCODE_F2},        {0x72, SDL_SCANCODE_F3},      {0x73, SDL_SCANCODE_F4},
    {0x74, SDL_SCANCODE_F5},        {0x75, SDL_SCANCODE_F6},      {0x76, SDL_SCANCODE_F7},
    {0x77, SDL_SCANCODE_F8},        {0x78, SDL_SCANCODE_F9},      {0x79, SDL_SCANCODE_F10},
    {0x7A, SDL_SCANCODE_F11},       {0x7B, SDL_SCANCODE_F12},
}};

// Calls visit(code) for every desktop key code that the key scancode
// gives: digits and capital letters are their ASCII codes.
template <class Visit>
void codes_of_scancode(SDL_Scancode scancode, Visit visit)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        visit('A' + (scancode - SDL_SCANCODE_A));
    // SDL numbers the digit keys 1 to 9 and then 0, while ASCII puts '0' before '1', so 0 can't
    // share this offset and has its own case.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        visit('1' + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0)
        visit('0');
    // The search goes on after a match: the left Shift key gives both 0x10 and 0xA0.
    for (const VirtualKey& key : named_keys)
        if (key.scancode == scancode)
            visit(key.code);
}

// Calls visit(scancode) for every key that gives the desktop key code.
template <class Visit>
void scancodes_of_code(int code, Visit visit)
{
    if (code >= 'A' && code <= 'Z')
        visit(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (code - 'A')));
    if (code >= '1' && code <= '9')
        visit(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (code - '1')));
    if (code == '0')
        visit(SDL_SCANCODE_0);
    // Here too one code can give several keys: 0x0D visits Return and the keypad's Enter.
    for (const VirtualKey& key : named_keys)
        if (key.code == code)
            visit(key.scancode);
}

// The kind indexes (WM_ numbers less 0x200) of a button: pressed, released,
// pressed again as a double click. -1 for buttons beyond the three.
struct ButtonKinds {
    int down;
    int up;
    int double_click;
    int virtual_key;
};
ButtonKinds button_kinds(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return {1, 2, 3, vk_left_button};
    case SDL_BUTTON_RIGHT: return {4, 5, 6, vk_right_button};
    case SDL_BUTTON_MIDDLE: return {7, 8, 9, vk_middle_button};
    // Callers must test for a negative kind before using virtual_key as an index into pressed_.
    default: return {-1, -1, -1, -1};
    }
}

} // namespace

int window_to_screen(int at, int window_size, int screen_size)
{
    // Besides the division by zero, this keeps out an empty screen, whose upper bound of -1 would
    // break std::clamp's requirement that low not exceed high.
    if (window_size <= 0 || screen_size <= 0)
        return 0;
    // Multiplying first keeps the precision, and the wider type keeps the product from
    // overflowing: 333 in a window of 1000 on a screen of 640 gives 213120 / 1000 = 213.
    const long long pixel = static_cast<long long>(at) * screen_size / window_size;
    return static_cast<int>(std::clamp<long long>(pixel, 0, screen_size - 1));
}

void WindowInput::mouse_event(int kind_index, int window_x, int window_y, const WindowMapping& mapping)
{
    const int x = window_to_screen(window_x, mapping.window_width, mapping.screen_width);
    const int y = window_to_screen(window_y, mapping.window_height, mapping.screen_height);
    clicks_.record(kind_index, x, y);
    if (const MouseHandler handler = clicks_.handler(kind_index))
        run_mouse_handler(handler, x, y);
}

void WindowInput::handle(const SDL_Event& event, const WindowMapping& mapping)
{
    switch (event.type) {
    case SDL_MOUSEMOTION: mouse_event(0, event.motion.x, event.motion.y, mapping); break;
    case SDL_MOUSEBUTTONDOWN: {
        const ButtonKinds kinds = button_kinds(event.button.button);
        if (kinds.down < 0)
            break;
        pressed_[static_cast<std::size_t>(kinds.virtual_key)] = true;
        // As on the desktop, the second press of a double click comes as
        // the double click instead of a press.
        const bool second = event.button.clicks >= 2 && event.button.clicks % 2 == 0;
        // SDL counts clicks in a row, so counts 1, 2, 3, 4 give press, double click, press, double
        // click. The latch above is set for both kinds.
        mouse_event(second ? kinds.double_click : kinds.down, event.button.x, event.button.y, mapping);
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        const ButtonKinds kinds = button_kinds(event.button.button);
        // A release leaves pressed_ alone, so a click that begins and ends between two questions
        // is still reported.
        if (kinds.up >= 0)
            mouse_event(kinds.up, event.button.x, event.button.y, mapping);
        break;
    }
    case SDL_KEYDOWN:
        // The left Shift key latches 0x10 and 0xA0 separately; a question about one leaves the
        // other set.
        codes_of_scancode(event.key.keysym.scancode, [this](int code) {
            pressed_[static_cast<std::size_t>(code)] = true;
        });
        break;
    default: break;
    }
}

int WindowInput::key_state(int virtual_key, const Uint8* keyboard, int keyboard_size, Uint32 buttons)
{
    if (virtual_key < 0 || virtual_key >= static_cast<int>(pressed_.size()))
        return 0;
    bool held = false;
    scancodes_of_code(virtual_key, [&](SDL_Scancode scancode) {
        // The bound is tested before the read, since the caller's array may be shorter than the
        // scancode needs; without an array no key counts as held.
        if (keyboard != nullptr && scancode < keyboard_size && keyboard[scancode] != 0)
            held = true;
    });
    // The mouse buttons have no row in named_keys, so their held state comes from the button mask
    // alone.
    if (virtual_key == vk_left_button)
        held = (buttons & SDL_BUTTON_LMASK) != 0;
    if (virtual_key == vk_right_button)
        held = (buttons & SDL_BUTTON_RMASK) != 0;
    if (virtual_key == vk_middle_button)
        held = (buttons & SDL_BUTTON_MMASK) != 0;
    // Reads and clears the latch in one step. A key pressed and released since the last question
    // gives 1 and then 0; one pressed and still down gives 0x8001.
    const bool pressed = std::exchange(pressed_[static_cast<std::size_t>(virtual_key)], false);
    return (held ? 0x8000 : 0) | (pressed ? 1 : 0);
}

} // namespace plotshow::platform
