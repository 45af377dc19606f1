#include "mouse_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "devices.h"
#include "file_descriptor.h"
#include "graphics_state.h"
#include "headless_clock.h"
#include "never_destroyed.h"
#include "sessions.h"

namespace plotshow::platform {
namespace {

// A name's position is its kind index, so the order must stay that of the message numbers from
// 0x200 up.
constexpr std::array<std::string_view, mouse_kind_count> kind_names{
    "WM_MOUSEMOVE",   "WM_LBUTTONDOWN", "WM_LBUTTONUP",     "WM_LBUTTONDBLCLK", "WM_RBUTTONDOWN",
    "WM_RBUTTONUP",   "WM_RBUTTONDBLCLK", "WM_MBUTTONDOWN", "WM_MBUTTONUP",     "WM_MBUTTONDBLCLK"};

// The next word of line from at, skipping blanks; empty at the end.
std::string_view next_word(std::string_view line, std::size_t& at)
{
    // A carriage return counts as a blank, so lines ending in CR LF parse like those ending in LF.
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
        ++at;
    const std::size_t begin = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
        ++at;
    return line.substr(begin, at - begin);
}

// The number must take up the whole word: 12ms fails, as do a leading plus sign and a value too
// large for Number.
template <typename Number>
bool read_number(std::string_view word, Number& value)
{
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return !word.empty() && error == std::errc{} && stop == end;
}

// The button (0 left, 1 right, 2 middle) of a kind index, and whether the
// kind presses it (a press or a double click) or releases it; -1 for a move.
int button_of(int kind_index) { return kind_index == 0 ? -1 : (kind_index - 1) / 3; }
// From index 1 on, kinds run in threes: down, up, double click. Index 5 gives 4 % 3 = 1, a
// release; index 6 gives 2, a press. A move (0) would count as a press, so check button_of first.
bool presses(int kind_index) { return (kind_index - 1) % 3 != 1; }

} // namespace

ParsedMouseScript parse_mouse_script(std::string_view text, std::string_view name, std::size_t max_events,
                                     std::size_t bad_lines_named)
{
    ParsedMouseScript parsed;
    std::size_t line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        line = line.substr(0, std::min(line.find('#'), line.size()));

        std::size_t at = 0;
        const std::string_view time = next_word(line, at);
        if (time.empty())
            continue;
        const std::string_view kind = next_word(line, at);
        const std::string_view x = next_word(line, at);
        const std::string_view y = next_word(line, at);
        const std::string_view extra = next_word(line, at);
        ScriptedMouseEvent e;
        const auto named = std::find(kind_names.begin(), kind_names.end(), kind);
        const char* why = nullptr;
        if (!read_number(time, e.at_ms))
            why = "the time is not a whole number of milliseconds";
        else if (named == kind_names.end())
            why = "the kind is not one of WM_MOUSEMOVE .. WM_MBUTTONDBLCLK";
        else if (!read_number(x, e.x) || !read_number(y, e.y))
            why = "x and y are not whole numbers";
        else if (!extra.empty())
            why = "more than TIME KIND X Y";
        if (why != nullptr) {
            if (parsed.bad_lines++ < bad_lines_named)
                parsed.named += std::string(name) + ":" + std::to_string(line_number) + ": " + why + "\n";
            continue;
        }
        if (parsed.events.size() == max_events) {
            ++parsed.events_left_out;
            continue;
        }
        e.kind_index = static_cast<int>(named - kind_names.begin());
        if (!parsed.events.empty())
            e.at_ms = std::max(e.at_ms, parsed.events.back().at_ms);
        parsed.events.push_back(e);
    }
    return parsed;
}

// An empty list makes the script active too, so its queue is offered even if no event will come.
void MouseScript::load(std::vector<ScriptedMouseEvent> events)
{
    events_ = std::move(events);
    next_ = 0;
    active_ = true;
}

bool MouseScript::deliver_next(std::uint64_t now_ms, int width, int height)
{
    if (next_ >= events_.size() || events_[next_].at_ms > now_ms)
        return false;
    const ScriptedMouseEvent e = events_[next_++];
    x_ = std::clamp(e.x, 0, std::max(width - 1, 0));
    y_ = std::clamp(e.y, 0, std::max(height - 1, 0));
    if (const int button = button_of(e.kind_index); button >= 0) {
        const int bit = 1 << button;
        if (presses(e.kind_index)) {
            buttons_ |= bit;
            pressed_[static_cast<std::size_t>(button)] = true;
        } else {
            buttons_ &= ~bit;
        }
    }
    clicks_.record(e.kind_index, x_, y_);
    if (const MouseHandler handler = clicks_.handler(e.kind_index))
        run_mouse_handler(handler, x_, y_);
    return true;
}

void MouseScript::pointer(MouseState& m) const
{
    m.x = x_;
    m.y = y_;
    m.buttons = buttons_;
}

// Bit 0x8000 means held now, bit 1 pressed since the last call, and asking clears the latter.
// While a button stays down, successive calls give 0x8001, then 0x8000; a press and release
// between calls gives 1, then 0.
int MouseScript::button_state(int virtual_key)
{
    int button = -1;
    switch (virtual_key) {
    case 1: button = 0; break;
    case 2: button = 1; break;
    case 4: button = 2; break;
    default: return -1;
    }
    const auto b = static_cast<std::size_t>(button);
    const int v = ((buttons_ >> button & 1) != 0 ? 0x8000 : 0) | (pressed_[b] ? 1 : 0);
    pressed_[b] = false;
    return v;
}

// ---- Reading the file, once per process

namespace {

// A path as one line of a message: control characters show as '?'.
std::string printable(std::string_view path)
{
    std::string shown(path);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return shown;
}

// Reads the whole of the regular file at path, of at most
// mouse_script_max_bytes, into text; else gives why not. The open never
// waits (a FIFO without a writer), and nothing but a regular file is read,
// so neither a device without end nor a directory is taken for a script.
std::string read_script_file(const char* path, std::string& text)
{
    const FileDescriptor file(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return std::strerror(errno);
    struct stat info {};
    if (fstat(file.get(), &info) != 0)
        return std::strerror(errno);
    if (S_ISDIR(info.st_mode))
        return "it is a directory";
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    const std::string too_large = "it holds more than " + std::to_string(mouse_script_max_bytes) + " bytes";
    if (info.st_size > static_cast<off_t>(mouse_script_max_bytes))
        return too_large;
    // Read to the end whatever the size said: the file may grow meanwhile,
    // and some regular files report no size at all.
    text.reserve(static_cast<std::size_t>(info.st_size));
    char block[16384];
    for (;;) {
        const ssize_t got = read(file.get(), block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::strerror(errno);
        if (got == 0)
            return {};
        if (text.size() + static_cast<std::size_t>(got) > mouse_script_max_bytes)
            return too_large;
        text.append(block, static_cast<std::size_t>(got));
    }
}

struct ProcessScript {
    bool given = false; // GRAPHICS_EVENTS named a file that could be read
    std::vector<ScriptedMouseEvent> events;
};

// Reads GRAPHICS_EVENTS, saying on standard error, in a few lines at most,
// what was left out and why.
ProcessScript read_environment_script()
{
    ProcessScript script;
    const char* path = std::getenv("GRAPHICS_EVENTS");
    if (path == nullptr || *path == '\0')
        return script;
    const std::string name = printable(path);
    std::string said;
    try {
        std::string text;
        const std::string why = read_script_file(path, text);
        if (!why.empty()) {
            std::fprintf(stderr, "graphics: cannot read the mouse events of GRAPHICS_EVENTS %s: %s; no mouse events\n",
                         name.c_str(), why.c_str());
            return script;
        }
        ParsedMouseScript parsed = parse_mouse_script(text, name);
        if (parsed.bad_lines > 0) {
            said += "graphics: lines left out of the mouse events:\n" + parsed.named;
            if (parsed.bad_lines > mouse_script_bad_lines_named)
                said += "graphics: " + std::to_string(parsed.bad_lines - mouse_script_bad_lines_named) +
                        " more lines left out\n";
        }
        if (parsed.events_left_out > 0)
            said += "graphics: only the first " + std::to_string(mouse_script_max_events) +
                    " events are played; " + std::to_string(parsed.events_left_out) +
                    " more are left out of GRAPHICS_EVENTS " + name + "\n";
        script.events = std::move(parsed.events);
        script.given = true;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "graphics: no memory for the mouse events of GRAPHICS_EVENTS %s; no mouse events\n",
                     name.c_str());
        return ProcessScript{};
    }
    std::fputs(said.c_str(), stderr);
    return script;
}

// The script of the process, read at the first call, whichever thread
// makes it, and kept to the very end, as sessions may open until then.
const ProcessScript& process_script()
{
    static NeverDestroyed<ProcessScript> script{read_environment_script()};
    return script.get();
}

} // namespace

void load_mouse_script_once(GraphicsState& s)
{
    if (s.mouse_script_read || (s.device && s.device->mouse_clicks() != nullptr))
        return;
    s.mouse_script_read = true;
    const ProcessScript& script = process_script();
    if (!script.given)
        return;
    try {
        s.mouse_script.load(script.events);
    } catch (const std::bad_alloc&) {
        std::fputs("graphics: no memory for the mouse events of this session; it gets none\n", stderr);
    }
}

MouseClicks* session_mouse_clicks(GraphicsState& s)
{
    if (!s.device)
        return nullptr;
    if (MouseClicks* own = s.device->mouse_clicks())
        return own;
    return s.mouse_script.active() ? &s.mouse_script.clicks() : nullptr;
}

void deliver_scripted_mouse(GraphicsState& s)
{
    // Each event on what the session is after the handler before it: one
    // that closed the session ends the delivery (the session is kept,
    // closed, until the call is over), one that opened it again at
    // another size has the next event kept on the new screen.
    while (s.mouse_script.active() && s.device && s.device->mouse_clicks() == nullptr &&
           s.mouse_script.deliver_next(clock_now_ms(s), s.screen_width(), s.screen_height())) {
    }
}

void play_remaining_scripted_mouse(GraphicsState& s)
{
    while (s.mouse_script.active() && s.device && s.device->mouse_clicks() == nullptr) {
        const ScriptedMouseEvent* next = s.mouse_script.next_event();
        if (next == nullptr || s.mouse_script.clicks().handler(next->kind_index) == nullptr)
            return;
        const std::uint64_t at = next->at_ms;
        const std::uint64_t now = clock_now_ms(s);
        if (at > now && !advance_clock_to(s, at)) {
            // Real time: waited for in short steps, so that the device
            // stays refreshed.
            constexpr std::uint64_t step_ms = 100;
            s.device->wait(s, static_cast<unsigned>(std::min(at - now, step_ms)));
            continue;
        }
        deliver_scripted_mouse(s);
    }
}

} // namespace plotshow::platform
