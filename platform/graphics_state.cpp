#include "graphics_state.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "animation.h"
#include "curve_cache.h"
#include "devices.h"
#include "end_signals.h"
#include "pages.h"
#include "rgb_colours.h"
#include "stroked_glyph_cache.h"

namespace plotshow::platform {

GraphicsState::GraphicsState() { reset_drawing_state(*this); }
// Defined here because the unique_ptr members need the complete device and cache types, which the
// header only forward declares.
GraphicsState::~GraphicsState() = default;

ClipRect GraphicsState::clip_rect() const { return clip_rect_of(*this); }

void close_session(GraphicsState& s)
{
    const bool was_open = s.open;
    finish_animation(s);
    // The session closes even when its device's last picture finds no
    // memory (the device says so).
    if (s.device) {
        try {
            s.device->close(s);
        } catch (const std::bad_alloc&) {
        }
    }
    s.device.reset();
    s.open = false;
    s.text_mode = false;
    s.graph_buffer.release();
    s.mode = &default_mode();
    s.rgb_pixels = false;
    s.window_title.clear();
    static_cast<void>(set_screen_size(s, 0, 0));
    reset_drawing_state(s);
    if (was_open)
        graphics_closed();
}

void reset_drawing_state(GraphicsState& s)
{
    reset_palette(s.palette, *s.mode);
    s.color = s.default_color();
    s.color_given = s.color;
    s.background_pixel = 0;
    s.viewport = Viewport{0, 0, s.mode->width - 1, s.mode->height - 1, true};
    s.cp_x = 0;
    s.cp_y = 0;
    s.line = LineStyle{};
    s.fill = FillStyle{};
    s.fill.color = s.default_color();
    s.fill.given = s.fill.color;
    // The given fields keep the colour number, while color and fill.color become pixel values.
    if (s.rgb_pixels) {
        // The standard colours as RGB pixels; black behind them.
        s.color = static_cast<int>(numbered_pixel(s.color_given));
        s.fill.color = s.color;
        s.background_pixel = numbered_pixel(0);
    }
    s.text = TextStyle{};
    s.last_arc = ArcCoords{};
    s.aspect_x = s.mode->aspect_x;
    s.aspect_y = 10000;
    s.write_mode = WriteMode::copy;
}

bool set_screen_size(GraphicsState& s, int width, int height)
{
    const auto count = static_cast<std::size_t>(page_count(*s.mode));
    const bool rgb = s.rgb_pixels;
    // Every page is made before any is given up, so a screen that finds no
    // memory leaves the state as it was; an empty screen takes none.
    Framebuffer screen;
    std::vector<Framebuffer> pages;
    RgbFramebuffer rgb_screen;
    std::vector<RgbFramebuffer> rgb_pages;
    const auto size_pages = [&](auto& first, auto& others, int w, int h, auto blank) {
        if (w == 0 || h == 0)
            return;
        first.resize(w, h, blank);
        others.resize(count);
        // Slot 0 stays empty: page 0 is active, its storage is the screen.
        for (std::size_t p = 1; p < count; ++p)
            others[p].resize(w, h, blank);
    };
    try {
        size_pages(screen, pages, rgb ? 0 : width, rgb ? 0 : height, std::uint8_t{0});
        // A new RGB screen reads back as black, colour 0.
        size_pages(rgb_screen, rgb_pages, rgb ? width : 0, rgb ? height : 0, numbered_pixel(0));
        // The pages of the kind not in use stay empty slots, as many.
        if (width != 0 && height != 0 && rgb)
            pages.resize(count);
        else if (width != 0 && height != 0)
            rgb_pages.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    s.screen = std::move(screen);
    s.pages = std::move(pages);
    s.rgb_screen = std::move(rgb_screen);
    s.rgb_pages = std::move(rgb_pages);
    s.active_page = 0;
    s.visual_page = 0;
    s.rgb_top_bit_pixels = false;
    // Sized again by the first exclusive-or outline that needs it.
    s.outline_marks = Framebuffer{};
    return true;
}

const char* window_title_for(const GraphicsState& s)
{
    return s.rgb_pixels && !s.window_title.empty() ? s.window_title.c_str() : program_invocation_short_name;
}

} // namespace plotshow::platform
