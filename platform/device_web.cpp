// The web device: the browser build's screen. The visual page is drawn on
// the page's canvas at the screen's own size; the keys and the mouse come
// from the page. Every wait (getch, delay) and, now and then, every poll
// (kbhit, swapbuffers, the mouse queries) gives the browser its turn, so
// the page stays live while the program runs as it would on the desktop.
// The page's half is web/library_plotshow.js.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "devices.h"
#include "mouse_clicks.h"
#include "screen_view.h"
#include "sessions.h"

// The page's functions (web/library_plotshow.js).
extern "C" {
// Shows width x height RGBA pixels on the canvas, resizing it to them.
void plotshow_web_show(const std::uint32_t* pixels, int width, int height);
// Waits until a key or a mouse event is there (the browser runs
// meanwhile); the page shows the program waiting.
void plotshow_web_wait_input(void);
// The next key code queued, or -1 when none is.
int plotshow_web_take_key(void);
// Keys queued.
int plotshow_web_keys_waiting(void);
// The next mouse event into kind (0..9), x and y in screen pixels; false
// when none is queued.
int plotshow_web_take_mouse(int* kind, int* x, int* y);
// The pointer in screen pixels and the buttons held (bit 0 left, 1 right,
// 2 middle).
void plotshow_web_pointer(int* x, int* y, int* buttons);
// The desktop's key state for a desktop key code: 0x8000 held, 1 pressed
// since the last question.
int plotshow_web_key_state(int virtual_key);
}

namespace plotshow::platform {
namespace {

// A poll gives the browser its turn once this much time has gone by since
// the last turn: often enough for a smooth page, rarely enough that a
// polling loop keeps most of the time.
constexpr double turn_interval_ms = 15.0;

class WebDevice final : public Device {
public:
    explicit WebDevice(const GraphicsState& s) { show(s); }
    ~WebDevice() override { *alive_ = false; }
    WebDevice(const WebDevice&) = delete;
    WebDevice& operator=(const WebDevice&) = delete;

    void before_key(const GraphicsState& s) override { show(s); }
    void refresh(const GraphicsState& s) override
    {
        if (take_mouse_events() && turn_due())
            give_turn(s, 0);
    }
    void close(const GraphicsState& s) override { show(s); }
    void wait(const GraphicsState& s, unsigned milliseconds) override
    {
        if (take_mouse_events())
            give_turn(s, milliseconds);
    }
    void enter_graphics(const GraphicsState& s) override { show(s); }

    bool has_keys() const override { return true; }

    // Mouse events that come while the program waits go to its handlers;
    // a handler that closed graphics ends the wait as the end of input.
    int read_key(const GraphicsState& s) override
    {
        show(s);
        const std::shared_ptr<const bool> alive = alive_;
        for (;;) {
            if (!take_mouse_events())
                return -1;
            const int key = plotshow_web_take_key();
            if (key >= 0)
                return key;
            plotshow_web_wait_input();
            if (!*alive)
                return -1;
            last_turn_ms_ = emscripten_get_now();
        }
    }

    bool key_waiting(const GraphicsState& s) override
    {
        const std::shared_ptr<const bool> alive = alive_;
        refresh(s);
        return *alive && plotshow_web_keys_waiting() > 0;
    }

    bool mouse(const GraphicsState&, MouseState& m) override
    {
        if (!take_mouse_events())
            return false;
        plotshow_web_pointer(&m.x, &m.y, &m.buttons);
        return true;
    }

    MouseClicks* mouse_clicks() override { return &clicks_; }

    int key_state(const GraphicsState& s, int virtual_key) override
    {
        refresh(s);
        return plotshow_web_key_state(virtual_key);
    }

private:
    bool turn_due() const { return emscripten_get_now() - last_turn_ms_ >= turn_interval_ms; }

    // Shows the screen, then lets the browser run for at least the time
    // given (0: one turn).
    void give_turn(const GraphicsState& s, unsigned milliseconds)
    {
        show(s);
        emscripten_sleep(milliseconds);
        last_turn_ms_ = emscripten_get_now();
    }

    // Queues the page's mouse events for the program and calls its
    // handlers; false when a handler closed graphics, which destroyed this
    // device: nothing of it may be touched then.
    bool take_mouse_events()
    {
        const std::shared_ptr<const bool> alive = alive_;
        int kind = 0;
        int x = 0;
        int y = 0;
        while (plotshow_web_take_mouse(&kind, &x, &y) != 0) {
            if (kind < 0 || kind >= mouse_kind_count)
                continue;
            clicks_.record(kind, x, y);
            if (const MouseHandler handler = clicks_.handler(kind)) {
                run_mouse_handler(handler, x, y);
                if (!*alive)
                    return false;
            }
        }
        return true;
    }

    // The shown page as RGBA bytes in memory order (0xAABBGGRR words).
    void show(const GraphicsState& s)
    {
        const int width = shown_width(s);
        const int height = shown_height(s);
        pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (shows_rgb(s)) {
            // The screen's 0x00BBGGRR words are the canvas's bytes already.
            const RgbFramebuffer& screen = shown_rgb_screen(s);
            for (std::size_t i = 0; i < pixels_.size() && i < screen.pixels.size(); ++i)
                pixels_[i] = 0xFF000000U | screen.pixels[i];
        } else {
            const Framebuffer& screen = shown_screen(s);
            const ShownColours colours = shown_colours(s);
            std::array<std::uint32_t, 256> rgba{};
            for (std::size_t c = 0; c < rgba.size(); ++c) {
                const std::uint32_t rgb = colours.rgb[c];
                rgba[c] = 0xFF000000U | (rgb & 0xFFU) << 16 | (rgb & 0xFF00U) | (rgb >> 16 & 0xFFU);
            }
            const auto mask = static_cast<std::uint8_t>(s.max_color());
            for (std::size_t i = 0; i < pixels_.size() && i < screen.pixels.size(); ++i)
                pixels_[i] = rgba[screen.pixels[i] & mask];
        }
        plotshow_web_show(pixels_.data(), width, height);
    }

    MouseClicks clicks_;
    std::vector<std::uint32_t> pixels_;
    double last_turn_ms_ = 0.0;
    // False once the device is destroyed: the loops hold a copy, so a
    // mouse handler that closes graphics under them is noticed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<Device> make_web_device(const GraphicsState& s) { return std::make_unique<WebDevice>(s); }

} // namespace plotshow::platform
