// The window device: the framebuffer shown in an SDL2 window, scaled by a
// whole factor and stretched to 4:3 for the 200- and 350-row modes, with
// the keys pressed in it and its mouse. It stays live (redraws, notices a
// close) while the program waits in getch or delay. Built only when SDL2
// is found.
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "device_window_input.h"
#include "devices.h"
#include "never_destroyed.h"
#include "screen_view.h"
#include "trace.h"
#include "window_library.h"
#ifdef PLOTSHOW_HAVE_X11
#include "window_display_watch.h"
#endif

namespace plotshow::platform {
namespace {

constexpr int largest_default_scale = 3;
constexpr int largest_scale = 8;
// How often, in milliseconds, a wait asks the display whether a button
// was let go unseen (see OpenWindows).
constexpr int unsure_release_period = 10;

// PC keyboard scan codes of the keys that have no character code; getch
// gives 0 and then the scan code.
constexpr std::array<std::pair<SDL_Scancode, int>, 22> scan_codes{{
    {SDL_SCANCODE_F1, 59},      {SDL_SCANCODE_F2, 60},       {SDL_SCANCODE_F3, 61},     {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},      {SDL_SCANCODE_F6, 64},       {SDL_SCANCODE_F7, 65},     {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},      {SDL_SCANCODE_F10, 68},      {SDL_SCANCODE_F11, 133},   {SDL_SCANCODE_F12, 134},
    {SDL_SCANCODE_HOME, 71},    {SDL_SCANCODE_UP, 72},       {SDL_SCANCODE_PAGEUP, 73}, {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_RIGHT, 77},   {SDL_SCANCODE_END, 79},      {SDL_SCANCODE_DOWN, 80},   {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_INSERT, 82},  {SDL_SCANCODE_DELETE, 83},
}};

// Keys pressed but not yet read, oldest first; a full queue drops new keys.
class KeyQueue {
public:
    bool empty() const { return count_ == 0; }
    void push(int key)
    {
        if (count_ == keys_.size())
            return;
        keys_[(first_ + count_) % keys_.size()] = key;
        ++count_;
    }
    int pop()
    {
        const int key = keys_[first_];
        first_ = (first_ + 1) % keys_.size();
        --count_;
        return key;
    }

private:
    std::array<int, 64> keys_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

bool named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The SDL video drivers worth trying: those whose display the environment
// names. Others would fail noisily (printing their own complaints) or, as
// SDL's offscreen driver, open a window nobody sees. Null when the user
// chose the driver through SDL_VIDEODRIVER or no display is named.
const char* display_drivers()
{
    if (named("SDL_VIDEODRIVER"))
        return nullptr;
    const bool x11 = named("DISPLAY");
    const bool wayland = named("WAYLAND_DISPLAY");
    return x11 && wayland ? "wayland,x11" : x11 ? "x11" : wayland ? "wayland" : nullptr;
}

// Holds SDL's video subsystem for the life of the window.
class VideoSubsystem {
public:
    VideoSubsystem()
    {
        const char* drivers = display_drivers();
        if (drivers == nullptr && !named("SDL_VIDEODRIVER")) {
            failure_ = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
            return;
        }
        if (drivers != nullptr)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
        // Ctrl-C keeps its usual meaning instead of becoming a quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A busy display server now and then refuses a connection: a
        // refusal is tried again twice, a moment later, before the answer
        // is that there is no display.
        for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
            if (attempt > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
            started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        if (!started_) {
            const char* display = named("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
            failure_ = std::string("cannot open the display ") + (display != nullptr ? display : "") + " (" +
                       SDL_GetError() + ")";
        }
    }
    ~VideoSubsystem()
    {
        if (!started_ || abandoned_)
            return;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // With nothing else of SDL in use, let it release all it holds
        // (its message-bus connection among them).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool started() const { return started_; }
    const std::string& failure() const { return failure_; }
    // The display is gone: shutting SDL down would wait for it forever.
    void abandon() { abandoned_ = true; }

private:
    bool started_ = false;
    bool abandoned_ = false;
    std::string failure_;
};

// The scale GRAPHICS_SCALE asks for, else the largest whole factor (at
// most 3) at which the shown screen fits the desktop.
int choose_scale(int shown_width, int shown_height)
{
    const char* text = std::getenv("GRAPHICS_SCALE");
    if (text != nullptr && *text != '\0') {
        char* end = nullptr;
        errno = 0;
        const long asked = std::strtol(text, &end, 10);
        if (errno == 0 && *end == '\0' && asked >= 1 && asked <= largest_scale)
            return static_cast<int>(asked);
        std::fprintf(stderr, "graphics: GRAPHICS_SCALE \"%s\" is not a whole number from 1 to %d; using the default\n",
                     text, largest_scale);
    }
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || shown_width <= 0 || shown_height <= 0)
        return 1;
    const int fits = std::min(desktop.w / shown_width, desktop.h / shown_height);
    return std::clamp(fits, 1, largest_default_scale);
}

// The window's size for the state's screen. The classic modes are shown
// 4:3 (640 x 350 as 640 x 480, 320 x 200 as 320 x 240) at a whole scale;
// an initwindow screen keeps its own shape, at a whole scale that fits the
// desktop, or shrunk to fit it when even one screen pixel a window pixel
// is too large.
SDL_Point window_size_for(const GraphicsState& s)
{
    const int width = shown_width(s);
    if (!shows_rgb(s)) {
        const int shown_height = width * 3 / 4;
        const int scale = choose_scale(width, shown_height);
        return {width * scale, shown_height * scale};
    }
    const int height = shown_height(s);
    const int scale = choose_scale(width, height);
    SDL_Rect desktop{};
    if (scale == 1 && std::getenv("GRAPHICS_SCALE") == nullptr && SDL_GetDisplayUsableBounds(0, &desktop) == 0 &&
        desktop.w > 0 && desktop.h > 0 && (width > desktop.w || height > desktop.h)) {
        const double shrink = std::min(static_cast<double>(desktop.w) / width, static_cast<double>(desktop.h) / height);
        return {std::max(1, static_cast<int>(width * shrink)), std::max(1, static_cast<int>(height * shrink))};
    }
    return {width * scale, height * scale};
}

// SDL falls back to drivers that draw nowhere when it finds no display; a
// window there could never be seen nor take a key.
bool shows_on_a_display(const char* driver)
{
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

class WindowDevice;

// The windows open in the process, by SDL's id of each, so that an event
// reaches the window it happened in whichever window's call takes it. SDL
// serves its windows from one thread: the thread of the first window
// open, until every window is closed.
struct OpenWindows {
    std::mutex lock;
    std::unordered_map<Uint32, WindowDevice*> by_id;
    // The thread that may use SDL, while its windows hold it (see
    // LibraryHold): holders counts them, open or opening.
    std::thread::id thread;
    int holders = 0;
    // The desktop's size as the windows' thread last found it, for the
    // questions of other threads, which may not use SDL meanwhile.
    std::optional<DesktopSize> desktop;
    // Taken before the lock above, and held through SDL's start, by a
    // window opening and by a question of the desktop's size; so two
    // threads never start SDL at once, and a question never finds a
    // window half open.
    std::mutex starting;
    // The buttons SDL took as held when a window closed: their release
    // may never reach SDL, as the display sends it to the window that is
    // gone. Of those, the stale ones are the buttons the display has since
    // found released while SDL still takes them as held: SDL then drops
    // the next press of such a button, a press being no change to its
    // record, and gives only the release. Used by the windows' thread.
    Uint32 unsure_buttons = 0;
    Uint32 stale_buttons = 0;
#ifdef PLOTSHOW_HAVE_X11
    // One watch of the X display while any window is open on it.
    std::optional<DisplayWatch> display_watch;
#endif
};

OpenWindows& open_windows()
{
    static NeverDestroyed<OpenWindows> the_windows;
    return the_windows.get();
}

// A window's hold on SDL for its thread, from before the window's video
// starts until after it stops. It is taken only when no other thread's
// windows hold SDL, in one step with that test, so of threads opening
// windows at the same moment one gets them.
class LibraryHold {
public:
    static LibraryHold take()
    {
        OpenWindows& open = open_windows();
        const std::lock_guard held(open.lock);
        LibraryHold hold;
        if (open.holders == 0 || open.thread == std::this_thread::get_id()) {
            open.thread = std::this_thread::get_id();
            ++open.holders;
            hold.held_ = true;
        }
        return hold;
    }
    LibraryHold(LibraryHold&& other) noexcept : held_(std::exchange(other.held_, false)) {}
    LibraryHold& operator=(LibraryHold&&) = delete;
    ~LibraryHold()
    {
        if (!held_)
            return;
        OpenWindows& open = open_windows();
        const std::lock_guard held(open.lock);
        --open.holders;
    }
    bool held() const { return held_; }

private:
    LibraryHold() = default;
    bool held_ = false;
};

constexpr Uint32 shown_buttons = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK;

// The buttons held, and the pointer in the window with the mouse, as SDL
// records them, less the stale ones (see OpenWindows).
Uint32 held_buttons(int* x, int* y)
{
    const Uint32 held = SDL_GetMouseState(x, y);
    OpenWindows& open = open_windows();
    const std::lock_guard locked(open.lock);
    return held & ~open.stale_buttons;
}

// True while a button held when a window closed may have been let go
// unseen: the display is then asked, often, whether it was.
bool release_unsure()
{
    OpenWindows& open = open_windows();
    const std::lock_guard locked(open.lock);
    return open.unsure_buttons != 0;
}

// Asks the display which of the unsure buttons were let go, and marks
// those SDL still takes as held stale.
void notice_lost_releases()
{
    if (!release_unsure())
        return;
    // SDL answers from what it last heard until it reads that the mouse
    // changed; a release the display sent before its answer is read after
    // it, so that SDL's record counts it.
    SDL_PumpEvents();
    const Uint32 up = ~SDL_GetGlobalMouseState(nullptr, nullptr);
    SDL_PumpEvents();
    const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    OpenWindows& open = open_windows();
    const std::lock_guard locked(open.lock);
    const Uint32 released = open.unsure_buttons & up;
    open.stale_buttons = (open.stale_buttons | (released & held)) & held;
    open.unsure_buttons &= ~released & held;
}

// True, once, when SDL dropped the press of the button being released.
bool press_dropped(Uint8 button)
{
    const Uint32 mask = SDL_BUTTON(button);
    OpenWindows& open = open_windows();
    const std::lock_guard locked(open.lock);
    const bool dropped = (open.stale_buttons & mask) != 0;
    open.stale_buttons &= ~mask;
    return dropped;
}

// The window an input or window event belongs to, or 0 for one of the
// whole program (SDL_QUIT).
Uint32 window_of(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    default: return 0;
    }
}

class WindowDevice final : public Device {
public:
    // Opens the window with the thread's hold on SDL; on failure window_
    // stays null and why says why.
    WindowDevice(const GraphicsState& s, LibraryHold hold, std::string& why) : session_(s), hold_(std::move(hold))
    {
        if (!video_.started()) {
            why = video_.failure();
            return;
        }
        if (!shows_on_a_display(SDL_GetCurrentVideoDriver())) {
            why = "no display to show a window on";
            return;
        }
        const SDL_Point size = window_size_for(s);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        // An initwindow window opens where the program asked; the classic
        // modes' window centred.
        const int left = shows_rgb(s) ? s.window_left : SDL_WINDOWPOS_CENTERED;
        const int top = shows_rgb(s) ? s.window_top : SDL_WINDOWPOS_CENTERED;
        window_.reset(SDL_CreateWindow(window_title_for(s), left, top, size.x, size.y, 0));
        if (window_)
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
        if (window_ && !renderer_)
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (renderer_)
            texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             shown_width(s), shown_height(s)));
        if (!texture_) {
            why = SDL_GetError();
            renderer_.reset();
            window_.reset();
            return;
        }
        SDL_StartTextInput();
        SDL_DisplayMode desktop{};
        const bool measured = SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0;
        {
            OpenWindows& open = open_windows();
            const std::lock_guard held(open.lock);
            id_ = SDL_GetWindowID(window_.get());
            open.by_id[id_] = this;
            if (measured)
                open.desktop = DesktopSize{desktop.w, desktop.h};
#ifdef PLOTSHOW_HAVE_X11
            if (!open.display_watch && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
                open.display_watch.emplace();
#endif
        }
        show(s, Show::always);
    }

    ~WindowDevice() override
    {
        *alive_ = false;
        if (id_ != 0) {
            const Uint32 buttons = window_ ? SDL_GetMouseState(nullptr, nullptr) & shown_buttons : 0;
            OpenWindows& open = open_windows();
            const std::lock_guard held(open.lock);
            open.unsure_buttons |= buttons;
            open.by_id.erase(id_);
#ifdef PLOTSHOW_HAVE_X11
            // Ended before the last window goes, as the window's own
            // handler of the display's errors.
            if (open.by_id.empty())
                open.display_watch.reset();
#endif
        }
    }
    WindowDevice(const WindowDevice&) = delete;
    WindowDevice& operator=(const WindowDevice&) = delete;

    bool opened() const { return window_ != nullptr; }

    void before_key(const GraphicsState& s) override { show(s, Show::when_changed); }
    void refresh(const GraphicsState& s) override
    {
        if (take_events(s))
            show(s, Show::when_changed);
    }
    void close(const GraphicsState& s) override { show(s, Show::when_changed); }

    // The time passes in real time while the window handles its events:
    // it redraws when uncovered, queues the keys for getch, and a close
    // ends the program at once.
    void wait(const GraphicsState& s, unsigned milliseconds) override
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
        show(s, Show::when_changed);
        const std::shared_ptr<const bool> alive = alive_;
        for (;;) {
            if (!take_events(s))
                return;
            const Clock::time_point now = Clock::now();
            if (now >= end)
                return;
            const long long left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
            const long long longest = release_unsure() ? unsure_release_period : INT_MAX;
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min(left, longest))) != 0) {
                handle(event, s);
                if (!*alive)
                    return;
            }
        }
    }

    // Hidden while the program is back in the text console; keys then come
    // from the console.
    void leave_graphics(const GraphicsState&) override
    {
        SDL_HideWindow(window_.get());
        hidden_ = true;
    }

    void enter_graphics(const GraphicsState& s) override
    {
        resize_to(s);
        SDL_ShowWindow(window_.get());
        hidden_ = false;
        show(s, Show::always);
    }

    bool has_keys() const override { return !hidden_; }

    // A mouse handler that closed graphics ends the wait as the end of
    // input would; what a handler drew is shown once no event waits. The
    // events are handled one at a time, so a key typed before a click is
    // given before the click's handler runs.
    int read_key(const GraphicsState& s) override
    {
        const std::shared_ptr<const bool> alive = alive_;
        while (keys_.empty()) {
            SDL_Event event;
            if (release_unsure()) {
                if (SDL_WaitEventTimeout(&event, unsure_release_period) == 0) {
                    notice_lost_releases();
                    continue;
                }
            } else if (SDL_WaitEvent(&event) == 0) {
                events_failed();
            }
            handle(event, s);
            if (!*alive)
                return -1;
            if (keys_.empty() && SDL_PollEvent(nullptr) == 0)
                show(s, Show::when_changed);
        }
        return keys_.pop();
    }

    bool key_waiting(const GraphicsState& s) override { return take_events(s) && !keys_.empty(); }

    // The pointer in screen pixels: the window shows the screen stretched
    // over its whole area, so a window position maps back by the ratio of
    // the sizes, rounded down and kept on the screen.
    bool mouse(const GraphicsState& s, MouseState& m) override
    {
        if (!take_events(s))
            return false;
        int x = 0;
        int y = 0;
        const Uint32 held = held_buttons(&x, &y);
        int window_width = 0;
        int window_height = 0;
        SDL_GetWindowSize(window_.get(), &window_width, &window_height);
        m.x = window_to_screen(x, window_width, shown_width(s));
        m.y = window_to_screen(y, window_height, shown_height(s));
        m.buttons = ((held & SDL_BUTTON_LMASK) != 0 ? 1 : 0) | ((held & SDL_BUTTON_RMASK) != 0 ? 2 : 0) |
                    ((held & SDL_BUTTON_MMASK) != 0 ? 4 : 0);
        return true;
    }

    MouseClicks* mouse_clicks() override { return &input_.clicks(); }

    int key_state(const GraphicsState& s, int virtual_key) override
    {
        if (!take_events(s))
            return 0;
        int keys = 0;
        const Uint8* keyboard = SDL_GetKeyboardState(&keys);
        return input_.key_state(virtual_key, keyboard, keys, held_buttons(nullptr, nullptr));
    }

    bool desktop_size(int& width, int& height) override
    {
        SDL_DisplayMode desktop{};
        const int display = SDL_GetWindowDisplayIndex(window_.get());
        if (display < 0 || SDL_GetDesktopDisplayMode(display, &desktop) != 0)
            return false;
        width = desktop.w;
        height = desktop.h;
        return true;
    }

    // The display went away: nothing of SDL may be touched again, as every
    // call would wait for the server. The objects stay with SDL, whose
    // records still reach them, until the program ends.
    void abandon()
    {
        static_cast<void>(texture_.release());
        static_cast<void>(renderer_.release());
        static_cast<void>(window_.release());
        video_.abandon();
    }

    // The window cannot be used any more: the program ends with status 1
    // and one line on standard error, through the normal exit path; the
    // call that was waiting keeps its trace line.
    [[noreturn]] static void end_without_window(const char* reason)
    {
        trace_end_interrupted_call();
        std::fprintf(stderr, "graphics: %s; the program ends\n", reason);
        std::exit(1);
    }

private:
    enum class Show { when_changed, always };

    // SDL cannot read the window's events any more; waiting on would spin.
    [[noreturn]] void events_failed()
    {
        const std::string line = std::string("the window's events cannot be read (") + SDL_GetError() + ")";
        abandon();
        end_without_window(line.c_str());
    }

    // Handles the events waiting; false when a mouse handler closed
    // graphics meanwhile, which destroyed this device: nothing of it may
    // be touched then.
    bool take_events(const GraphicsState& s)
    {
        const std::shared_ptr<const bool> alive = alive_;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handle(event, s);
            if (!*alive)
                return false;
        }
        notice_lost_releases();
        return true;
    }

    // Closing the window ends the program through the normal exit path, so
    // exit hooks (closing graphics) still run; the call that was waiting
    // keeps its trace line ahead of theirs.
    [[noreturn]] static void end_program()
    {
        trace_end_interrupted_call();
        std::exit(0);
    }

    // An event of another window of the program goes to that window, with
    // its own screen; closing any window still ends the program.
    void handle(const SDL_Event& event, const GraphicsState& s)
    {
        const Uint32 id = window_of(event);
        if (id != 0 && id != id_) {
            WindowDevice* other = nullptr;
            {
                OpenWindows& open = open_windows();
                const std::lock_guard held(open.lock);
                const auto found = open.by_id.find(id);
                if (found != open.by_id.end())
                    other = found->second;
            }
            if (other != nullptr) {
                other->handle_own(event, other->session_);
                return;
            }
        }
        handle_own(event, s);
    }

    void handle_own(const SDL_Event& event, const GraphicsState& s)
    {
        switch (event.type) {
        case SDL_QUIT: end_program();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                end_program();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                show(s, Show::always);
            break;
        case SDL_KEYDOWN:
            key_down(event.key.keysym);
            input_.handle(event, mapping(s));
            break;
        case SDL_TEXTINPUT: text_typed(event.text.text); break;
        case SDL_MOUSEBUTTONUP:
            if (press_dropped(event.button.button)) {
                // The click's press, which SDL dropped, comes first, where
                // the button was let go.
                SDL_Event press = event;
                press.type = SDL_MOUSEBUTTONDOWN;
                press.button.state = SDL_PRESSED;
                press.button.clicks = 1;
                const std::shared_ptr<const bool> alive = alive_;
                input_.handle(press, mapping(s));
                if (!*alive)
                    return;
            }
            input_.handle(event, mapping(s));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press SDL gives is one it took as a change: the button
            // was not stale to it (its record was started again).
            static_cast<void>(press_dropped(event.button.button));
            input_.handle(event, mapping(s));
            break;
        case SDL_MOUSEMOTION: input_.handle(event, mapping(s)); break;
        default: break;
        }
    }

    WindowMapping mapping(const GraphicsState& s) const
    {
        WindowMapping m;
        SDL_GetWindowSize(window_.get(), &m.window_width, &m.window_height);
        m.screen_width = shown_width(s);
        m.screen_height = shown_height(s);
        return m;
    }

    // Keys whose code does not come as text: Enter, Escape, Backspace, Tab,
    // Ctrl with a letter, and the keys that give 0 and a scan code.
    void key_down(const SDL_Keysym& key)
    {
        switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: keys_.push(13); return;
        case SDLK_ESCAPE: keys_.push(27); return;
        case SDLK_BACKSPACE: keys_.push(8); return;
        case SDLK_TAB: keys_.push(9); return;
        default: break;
        }
        if ((key.mod & KMOD_CTRL) != 0 && key.sym >= SDLK_a && key.sym <= SDLK_z) {
            keys_.push(key.sym - SDLK_a + 1);
            return;
        }
        for (const auto& [scancode, code] : scan_codes) {
            if (key.scancode == scancode) {
                keys_.push(0);
                keys_.push(code);
                return;
            }
        }
    }

    // Printable ASCII characters typed; control characters came as key
    // presses, and characters beyond ASCII have no code here.
    void text_typed(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            if (byte >= 0x20 && byte < 0x7F)
                keys_.push(byte);
        }
    }

public:
    // initwindow's title, when setwindowtitle changes it.
    void retitle(const GraphicsState& s) override { SDL_SetWindowTitle(window_.get(), window_title_for(s)); }

private:
    // A mode of another size gets a texture of that size and a window
    // sized as for a new window, centred again.
    void resize_to(const GraphicsState& s)
    {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture_.get(), nullptr, nullptr, &width, &height);
        if (width == shown_width(s) && height == shown_height(s))
            return;
        const SDL_Point size = window_size_for(s);
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         shown_width(s), shown_height(s)));
        SDL_SetWindowSize(window_.get(), size.x, size.y);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        shown_pixels_.clear();
        shown_rgb_.clear();
    }

    void show(const GraphicsState& s, Show when)
    {
        if (!renderer_)
            return;
        const Framebuffer& screen = shown_screen(s);
        const RgbFramebuffer& rgb_screen = shown_rgb_screen(s);
        const bool rgb = shows_rgb(s);
        const ShownColours colours = rgb ? ShownColours{} : shown_colours(s);
        const bool changed =
            colours != shown_colours_ || screen.pixels != shown_pixels_ || rgb_screen.pixels != shown_rgb_;
        if (!changed && when == Show::when_changed)
            return;
        if (changed) {
            shown_colours_ = colours;
            shown_pixels_ = screen.pixels;
            shown_rgb_ = rgb_screen.pixels;
            if (rgb)
                upload_rgb(rgb_screen);
            else
                upload(s, screen, colours);
        }
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer_.get());
    }

    void upload(const GraphicsState& s, const Framebuffer& screen, const ShownColours& colours)
    {
        void* texels = nullptr;
        int pitch = 0;
        if (!texture_ || SDL_LockTexture(texture_.get(), nullptr, &texels, &pitch) != 0)
            return;
        const int max_color = s.max_color();
        for (int y = 0; y < screen.height; ++y) {
            const std::uint8_t* source = screen.row(y);
            auto* target = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(texels) +
                                                            static_cast<std::ptrdiff_t>(y) * pitch);
            for (int x = 0; x < screen.width; ++x)
                target[x] = 0xFF000000U | colours.rgb[static_cast<std::size_t>(source[x] & max_color)];
        }
        SDL_UnlockTexture(texture_.get());
    }

    // RGB pixels 0xNNBBGGRR (the top byte not shown) into the texture's 0xAARRGGBB.
    void upload_rgb(const RgbFramebuffer& screen)
    {
        void* texels = nullptr;
        int pitch = 0;
        if (!texture_ || SDL_LockTexture(texture_.get(), nullptr, &texels, &pitch) != 0)
            return;
        for (int y = 0; y < screen.height; ++y) {
            const std::uint32_t* source = screen.row(y);
            auto* target = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(texels) +
                                                            static_cast<std::ptrdiff_t>(y) * pitch);
            for (int x = 0; x < screen.width; ++x) {
                const std::uint32_t p = source[x];
                target[x] = 0xFF000000U | (p & 0xFFU) << 16 | (p & 0xFF00U) | (p >> 16 & 0xFFU);
            }
        }
        SDL_UnlockTexture(texture_.get());
    }

    // The session that owns this device and whose screen it shows, and
    // SDL's id of the window (0 until it is open).
    const GraphicsState& session_;
    Uint32 id_ = 0;
    // Given back only once everything of SDL below is destroyed.
    LibraryHold hold_;
    VideoSubsystem video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    KeyQueue keys_;
    WindowInput input_;
    // False once the device is destroyed: the event loops hold a copy, so
    // a mouse handler that closes graphics under them is noticed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool hidden_ = false;
    ShownColours shown_colours_;
    std::vector<std::uint8_t> shown_pixels_;
    std::vector<std::uint32_t> shown_rgb_;
};

} // namespace

#ifdef PLOTSHOW_HAVE_X11
void window_display_lost()
{
    // Every window of the program lived on that display.
    std::vector<WindowDevice*> windows;
    {
        OpenWindows& open = open_windows();
        const std::lock_guard held(open.lock);
        for (const auto& [id, window] : open.by_id)
            windows.push_back(window);
    }
    for (WindowDevice* window : windows)
        window->abandon();
    WindowDevice::end_without_window("the display went away");
}
#endif

std::unique_ptr<Device> open_window_device(const GraphicsState& s, std::string& why)
{
    const std::lock_guard starting(open_windows().starting);
    LibraryHold hold = LibraryHold::take();
    if (!hold.held()) {
        why = "another thread's windows are open, and windows show from one thread";
        return nullptr;
    }
    auto device = std::make_unique<WindowDevice>(s, std::move(hold), why);
    if (!device->opened()) {
        device.reset();
        return nullptr;
    }
    return device;
}

bool window_desktop_size(DesktopSize& size)
{
    // The display of the thread's open windows, or one opened for the
    // question alone; while another thread's windows are open, what that
    // thread found when it opened them.
    OpenWindows& open = open_windows();
    const std::lock_guard starting(open.starting);
    bool mine = false;
    {
        const std::lock_guard held(open.lock);
        if (open.holders > 0 && open.thread != std::this_thread::get_id()) {
            if (open.desktop)
                size = *open.desktop;
            return open.desktop.has_value();
        }
        mine = open.holders > 0;
    }
    const auto ask = [&size, &open] {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
            return false;
        size = DesktopSize{mode.w, mode.h};
        const std::lock_guard held(open.lock);
        open.desktop = size;
        return true;
    };
    if (mine)
        return ask();
    const VideoSubsystem video;
    return video.started() && shows_on_a_display(SDL_GetCurrentVideoDriver()) && ask();
}

} // namespace plotshow::platform
