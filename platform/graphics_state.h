// The drawing state of the graphics interface: one record holding the
// framebuffer, the mode, the viewport, the styles and the device. The
// public functions in graphics_api.cpp read and change it; the primitives
// take it by reference.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console_input.h"
#include "framebuffer.h"
#include "headless_clock.h"
#include "graph_memory.h"
#include "internal/session_extension.h"
#include "modes.h"
#include "mouse_script.h"
#include "palette.h"

namespace plotshow::platform {

class AnimationRecorder;

class Device;
class StrokedGlyphCache;
class CurveCache;

// Viewport in screen pixels, inclusive edges.
struct Viewport {
    int left = 0;
    int top = 0;
    int right = 639;
    int bottom = 479;
    bool clip = true;
};

// Rectangle that drawing may touch, in screen pixels, inclusive; empty when
// x0 > x1 or y0 > y1.
struct ClipRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = -1;
    int y1 = -1;
};

struct LineStyle {
    int style = 0;             // 0 solid .. 4 user
    std::uint16_t pattern = 0xFFFF; // bit 15 is the first pixel of a line
    int thickness = 1;         // 1 or 3
};

struct FillStyle {
    int pattern = 1; // 0 empty .. 12 user
    int color = 15;  // the pixel value painted (see GraphicsState::color)
    int given = 15;  // the colour as getfillsettings gives it back
    std::array<std::uint8_t, 8> user_rows{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};

struct TextStyle {
    int font = 0;
    int direction = 0;
    int size = 1;
    int horizontal = 0; // 0 left, 1 centre, 2 right
    int vertical = 2;   // 0 bottom, 1 centre, 2 top
    int user_mult_x = 1;
    int user_div_x = 1;
    int user_mult_y = 1;
    int user_div_y = 1;
};

struct ArcCoords {
    int x = 0;
    int y = 0;
    int x_start = 0;
    int y_start = 0;
    int x_end = 0;
    int y_end = 0;
};

// What line, lineto, linerel, rectangle, drawpoly and the bar3d outline do
// with the pixels they cover: replace them, or exclusive-or the drawing
// colour into them.
enum class WriteMode { copy, exclusive_or };

struct GraphicsState {
    // The session's number in the process, from 1 in order of creation: the
    // window id that initwindow and getcurrentwindow give. The thread that
    // owns the session is the only one that draws on it.
    int number = 1;
    std::thread::id owner;
    bool open = false;
    const ModeInfo* mode = &default_mode();
    // The active page: every primitive draws here. The other pages wait in
    // pages, by page number; the active page's own slot there is empty,
    // its storage being in screen (see pages.h).
    Framebuffer screen;
    std::vector<Framebuffer> pages;
    // The window dialect's screens hold RGB pixels instead: then the active
    // page is rgb_screen and the others wait in rgb_pages, screen and
    // pages staying empty (and the other way round on classic screens).
    bool rgb_pixels = false;
    RgbFramebuffer rgb_screen;
    std::vector<RgbFramebuffer> rgb_pages;
    // putimage has stored, on some page, an RGB pixel with its top bit set,
    // which the flood fill otherwise uses to mark what it has taken.
    bool rgb_top_bit_pixels = false;
    // Scratch of the flood fill on screens where it cannot mark in the
    // pixels (see flood.cpp), the size of the last clip it filled in.
    Framebuffer flood_plane;
    // The mode of an initwindow screen: its size, 16 colours; and the
    // window's title.
    ModeInfo window_mode{};
    std::string window_title;
    int window_left = 0; // where initwindow asked the window to be
    int window_top = 0;
    int active_page = 0;
    int visual_page = 0;

    WriteMode write_mode = WriteMode::copy;
    // Scratch of the exclusive-or outlines, the size of a page when in use,
    // all zero between calls (see write_modes.h).
    Framebuffer outline_marks;
    // While the marks are drawn the screen is the (indexed) marks; this
    // remembers that the real screen holds RGB pixels.
    bool marking_rgb = false;

    // Text strings are read as UTF-8 (see text_encoding.h); set when the
    // screen opens, from GRAPHICS_TEXT.
    bool text_utf8 = true;

    // restorecrtmode went back to the text console: nothing is drawn until
    // setgraphmode.
    bool text_mode = false;

    // Drawing colour as the pixel value painted: a masked colour number on
    // classic screens, an RGB pixel on RGB screens (see rgb_colours.h).
    int color = 15;
    int color_given = 15; // the colour as getcolor gives it back
    // What the clear bits of fill patterns, cleardevice and clearviewport
    // paint: colour 0 (whatever entry 0 shows) on classic screens, the
    // colour setbkcolor chose on RGB screens.
    std::uint32_t background_pixel = 0;
    // The palette entries and RGB registers; entry 0 is the background
    // that setbkcolor chooses.
    Palette palette;

    Viewport viewport;
    int cp_x = 0; // current position, viewport-relative
    int cp_y = 0;

    LineStyle line;
    FillStyle fill;
    TextStyle text;
    ArcCoords last_arc;
    int aspect_x = 10000;
    int aspect_y = 10000;

    int result = -1; // grNoInitGraph until initgraph succeeds
    // The buffer initgraph takes through _graphgetmem, of the size
    // setgraphbufsize asked for.
    GraphBuffer graph_buffer;
    unsigned graph_buffer_size = default_graph_buffer_size;
    // Driver names given to installuserdriver; the driver number of name i
    // is first_user_driver + i.
    std::array<std::string, 10> user_drivers;
    std::unique_ptr<Device> device;

    // Keys and time without a window; they outlive a session, as the
    // program's input and clock do.
    ConsoleInput console;
    ProgramClock clock;
    // Mouse events from GRAPHICS_EVENTS for runs without a window, read
    // when the first such device opens.
    MouseScript mouse_script;
    // The animation being recorded (GRAPHICS_ANIMATION); null when none.
    std::unique_ptr<AnimationRecorder> animation;
    bool mouse_script_read = false;
    // The desktop's size once getmaxwidth or getmaxheight asked for it
    // (0 before); it too outlives a session.
    int desktop_width = 0;
    int desktop_height = 0;
    // Snapshots this session has written; numbering runs on across
    // initgraph and closegraph, so a program that opens graphics twice
    // keeps its first files. The device counts them while it only reads
    // the drawing state.
    mutable int snapshots_written = 0;
    // The chart library's windows and settings in this session.
    std::unique_ptr<SessionExtension> extension;
    // Stroked glyphs drawn in the last text style, kept to be drawn again
    // (see stroked_glyph_cache.h); made at the first stroked text.
    std::unique_ptr<StrokedGlyphCache> glyph_cache;
    // The curve values of the last ellipses drawn (see curve_cache.h);
    // made at the first curved outline or fill.
    std::unique_ptr<CurveCache> curve_cache;

    GraphicsState();
    ~GraphicsState();
    GraphicsState(const GraphicsState&) = delete;
    GraphicsState& operator=(const GraphicsState&) = delete;

    int max_color() const { return mode->colors - 1; }
    int mask(int c) const { return c & max_color(); }
    int screen_width() const { return rgb_pixels ? rgb_screen.width : screen.width; }
    int screen_height() const { return rgb_pixels ? rgb_screen.height : screen.height; }
    // The drawing and fill colour after initgraph: the largest colour
    // number, except in 256-colour modes, whose last colours are black by
    // default, where it is white (15).
    int default_color() const { return mode->colors > 16 ? 15 : max_color(); }

    // The rectangle drawing may touch: the viewport when clipping is on,
    // else the screen, always cut to the screen.
    ClipRect clip_rect() const;
};

// GraphicsState::clip_rect inline, for the lines and bars, which ask for
// it once for a few pixels; the curves keep the call, which leaves their
// own code as the compiler arranges it best.
inline ClipRect clip_rect_of(const GraphicsState& s)
{
    ClipRect r{0, 0, s.screen_width() - 1, s.screen_height() - 1};
    if (s.viewport.clip) {
        r.x0 = std::max(r.x0, s.viewport.left);
        r.y0 = std::max(r.y0, s.viewport.top);
        r.x1 = std::min(r.x1, s.viewport.right);
        r.y1 = std::min(r.y1, s.viewport.bottom);
    }
    return r;
}

// Calls draw(screen) with the active page as it is held, indexed or RGB:
// the one choice of pixel type an operation makes, at its entry.
template <typename Draw>
decltype(auto) with_screen(GraphicsState& s, Draw&& draw)
{
    if (s.rgb_pixels)
        return std::forward<Draw>(draw)(s.rgb_screen);
    return std::forward<Draw>(draw)(s.screen);
}

template <typename Draw>
decltype(auto) with_screen(const GraphicsState& s, Draw&& draw)
{
    if (s.rgb_pixels)
        return std::forward<Draw>(draw)(s.rgb_screen);
    return std::forward<Draw>(draw)(s.screen);
}

namespace session_detail {
// The calling thread's current session, null until its first call; kept
// by sessions.cpp. A plain pointer, readable while exit hooks run.
extern constinit thread_local GraphicsState* current_session;
// Gives the thread its first session and makes it current.
GraphicsState& first_session_of_thread();
} // namespace session_detail

// The calling thread's current session (see sessions.h); a thread's first
// call gives it one. Every public call asks, so it is read without a call.
inline GraphicsState& state()
{
    GraphicsState* const s = session_detail::current_session;
    if (s != nullptr) [[likely]]
        return *s;
    return session_detail::first_session_of_thread();
}

// Ends the open session: the device shows or writes its last picture and
// closes; the state goes back to closed graphics.
void close_session(GraphicsState& s);

// Registers, once per process, the exit hook that ends every session still
// open when the program ends, so each one's last picture is written once.
void register_exit_hook(GraphicsState& s);

// Resets everything but the device to what a fresh initgraph gives for
// the state's mode: viewport the screen, palette, colours, styles, CP,
// aspect.
void reset_drawing_state(GraphicsState& s);

// Gives every page of the state's mode width x height pixels of colour 0
// (RGB black when rgb_pixels is set, the indexed pages then left empty)
// and makes page 0 both the active and the visual page. False, with the
// state unchanged, when the memory cannot be had; a size of 0 x 0 needs
// none and always succeeds.
[[nodiscard]] bool set_screen_size(GraphicsState& s, int width, int height);

// The title the window shows: initwindow's or setwindowtitle's, else
// (empty, or an initgraph screen) the program's name.
const char* window_title_for(const GraphicsState& s);

} // namespace plotshow::platform
