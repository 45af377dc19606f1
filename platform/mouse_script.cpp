#include "mouse_script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>

#include "devices.h"
#include "graphics_state.h"
#include "headless_clock.h"

namespace plotshow::platform {
namespace {

constexpr std::array<std::string_view, mouse_kind_count> kind_names{
    "WM_MOUSEMOVE",   "WM_LBUTTONDOWN", "WM_LBUTTONUP",     "WM_LBUTTONDBLCLK", "WM_RBUTTONDOWN",
    "WM_RBUTTONUP",   "WM_RBUTTONDBLCLK", "WM_MBUTTONDOWN", "WM_MBUTTONUP",     "WM_MBUTTONDBLCLK"};

// The next word of line from at, skipping blanks; empty at the end.
std::string_view next_word(std::string_view line, std::size_t& at)
{
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
        ++at;
    const std::size_t begin = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
        ++at;
    return line.substr(begin, at - begin);
}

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
bool presses(int kind_index) { return (kind_index - 1) % 3 != 1; }

} // namespace

std::vector<ScriptedMouseEvent> parse_mouse_script(std::string_view text, std::string_view name,
                                                   std::string& errors)
{
    std::vector<ScriptedMouseEvent> events;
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
            errors += std::string(name) + ":" + std::to_string(line_number) + ": " + why + "\n";
            continue;
        }
        e.kind_index = static_cast<int>(named - kind_names.begin());
        if (!events.empty())
            e.at_ms = std::max(e.at_ms, events.back().at_ms);
        events.push_back(e);
    }
    return events;
}

void MouseScript::load(std::vector<ScriptedMouseEvent> events)
{
    events_ = std::move(events);
    next_ = 0;
    active_ = true;
}

void MouseScript::deliver_due(std::uint64_t now_ms, int width, int height)
{
    while (next_ < events_.size() && events_[next_].at_ms <= now_ms) {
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
            handler(x_, y_);
    }
}

void MouseScript::pointer(MouseState& m) const
{
    m.x = x_;
    m.y = y_;
    m.buttons = buttons_;
}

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

void load_mouse_script_once(GraphicsState& s)
try {
    if (s.mouse_script_read || (s.device && s.device->mouse_clicks() != nullptr))
        return;
    s.mouse_script_read = true;
    const char* path = std::getenv("GRAPHICS_EVENTS");
    if (path == nullptr || *path == '\0')
        return;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "graphics: cannot read the mouse events of GRAPHICS_EVENTS %s\n", path);
        return;
    }
    std::string errors;
    std::vector<ScriptedMouseEvent> events = parse_mouse_script(text.str(), path, errors);
    if (!errors.empty())
        std::fprintf(stderr, "graphics: lines left out of the mouse events:\n%s", errors.c_str());
    s.mouse_script.load(std::move(events));
} catch (const std::bad_alloc&) {
    std::fprintf(stderr, "graphics: no memory to read the mouse events of GRAPHICS_EVENTS; none are read\n");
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
    if (!s.mouse_script.active() || !s.device || s.device->mouse_clicks() != nullptr)
        return;
    s.mouse_script.deliver_due(clock_now_ms(s), s.screen_width(), s.screen_height());
}

} // namespace plotshow::platform
