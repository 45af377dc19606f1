// The public graphics functions. Each one traces its call, refuses to draw
// while graphics is closed, checks its arguments and hands the work to the
// primitive that holds it. Primitives never call these functions, so what
// the platform does inside itself adds no trace lines.

#include <graphics.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <exception>
#include <span>
#include <thread>

#include "api_support.h"
#include "bars.h"
#include "console.h"
#include "animation.h"
#include "devices.h"
#include "ellipses.h"
#include "flood.h"
#include "graphics_state.h"
#include "headless_clock.h"
#include "mouse_script.h"
#include "internal/failed_calls.h"
#include "lines.h"
#include "polygons.h"
#include "rgb_colours.h"
#include "sessions.h"
#include "spans.h"
#include "text.h"
#include "trace.h"
#include "write_modes.h"

using namespace plotshow::platform;

namespace {

// The texts grapherrormsg hands out. Writable because the interface
// returns char *; the library never changes them.
struct ErrorText {
    // The code is matched by equality in error_text, so the rows may stand in whatever order.
    int code;
    // Holds 47 characters and the terminator. The longest text here, the one for grInvalidMode,
    // has 41 characters, and a literal that does not fit fails to compile.
    char text[48];
};
// Static storage keeps a pointer from grapherrormsg valid until the program ends. The same arrays
// are handed to every caller and every thread, so nothing here may be built or changed per call.
ErrorText error_texts[] = {
    {grOk, "No error"},
    {grNoInitGraph, "Graphics not initialised (use initgraph)"},
    {grNotDetected, "Graphics device not detected"},
    {grFileNotFound, "Device driver file not found"},
    {grInvalidDriver, "Invalid device driver"},
    {grNoLoadMem, "Not enough memory to load driver"},
    {grNoScanMem, "Out of memory in scan fill"},
    {grNoFloodMem, "Out of memory in flood fill"},
    {grFontNotFound, "Font file not found"},
    {grNoFontMem, "Not enough memory to load font"},
    {grInvalidMode, "Invalid graphics mode for selected driver"},
    {grError, "Graphics error"},
    {grIOerror, "Graphics I/O error"},
    {grInvalidFont, "Invalid font file"},
    {grInvalidFontNum, "Invalid font number"},
    {grInvalidVersion, "Invalid version number"},
};
char unknown_error_text[] = "Unknown graphics error";

// Searches the table from the top and falls back to the shared unknown text, so the result is not
// null whatever number comes in. The caller gets a pointer into static storage and must not free
// it.
char* error_text(int code)
{
    // The loop variable has to be a reference: a copy of the entry would die at the return and
    // leave the caller with a dangling pointer.
    for (ErrorText& e : error_texts)
        if (e.code == code)
            return e.text;
    return unknown_error_text;
}

// A colour argument as it paints and as it is given back. On a classic
// screen the two are the same colour number, worked out once.
struct ColourValues {
    // The pixel value that the drawing primitives put on the screen.
    int painted;
    // The number that getcolor and getfillsettings hand back to the program.
    int given;
};

// setcolor, setfillstyle and setfillpattern store both halves from a single call, so the value
// painted and the value reported cannot drift apart.
ColourValues colour_values(const GraphicsState& s, int c)
{
    const int painted = pixel_value(s, c);
    return {painted, s.rgb_pixels ? given_value(s, c) : painted};
}

// A line from CP to (x, y) in the write mode in force; CP moves there.
void draw_line_from_cp(GraphicsState& s, int x, int y)
{
    // The lambda reads s.cp_x and s.cp_y through a reference at the moment it runs. CP may
    // therefore move only after draw_line_in_write_mode has returned, or the line would start at
    // its own end.
    draw_line_in_write_mode(s, [&](const LinePen& pen) { draw_line(s, s.cp_x, s.cp_y, x, y, pen); });
    s.cp_x = x;
    s.cp_y = y;
}

} // namespace

// ---- Start and end -----------------------------------------------------

extern "C" void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver)
try {
    TraceLine trace("initgraph");
    // A null pointer is traced through arg_string instead of being dereferenced, so the trace gets
    // one entry for each argument, in order.
    if (graphdriver != nullptr)
        trace.arg(*graphdriver);
    else
        trace.arg_string(nullptr);
    if (graphmode != nullptr)
        trace.arg(*graphmode);
    else
        trace.arg_string(nullptr);
    trace.arg_string(pathtodriver);

    // An open session is closed before the new arguments are looked at, so it is gone even when
    // this call goes on to fail on a bad driver or mode.
    GraphicsState& s = state();
    if (s.open)
        close_session(s);

    // These starting values are the answer for a null graphdriver: no lookup is made and the call
    // ends with grInvalidDriver.
    const ModeInfo* mode = nullptr;
    ModeLookup found = ModeLookup::invalid_driver;
    // With DETECT the mode argument is not read, so graphmode may be null. With a named driver a
    // null graphmode counts as an invalid mode.
    if (graphdriver != nullptr) {
        if (*graphdriver == DETECT)
            found = find_mode(DETECT, 0, mode);
        else if (graphmode != nullptr)
            found = find_mode(*graphdriver, *graphmode, mode);
        else
            found = ModeLookup::invalid_mode;
    }
    // Nothing has been taken at this point, so there is nothing to undo. The code goes both into
    // the program's driver variable, when there is one, and into the result that graphresult
    // reads.
    if (found != ModeLookup::found) {
        const int code = found == ModeLookup::invalid_mode ? grInvalidMode : grInvalidDriver;
        if (graphdriver != nullptr)
            *graphdriver = code;
        s.result = code;
        trace.result(code);
        return;
    }
    // A mode can only have been found through a non-null graphdriver, so the dereferences from
    // here on need no check. graphmode may still be null, which only DETECT lets through. Both
    // variables receive the detected values in place of the request.
    if (*graphdriver == DETECT) {
        *graphdriver = mode->driver;
        if (graphmode != nullptr)
            *graphmode = mode->mode;
    }

    // The buffer comes from _graphgetmem, which the program may have
    // replaced; a refusal fails initgraph as on the old systems.
    if (!s.graph_buffer.take(s.graph_buffer_size)) {
        *graphdriver = grNoLoadMem;
        // The buffer is asked for before the mode, the screen size and the drawing state are
        // touched, so this return leaves those three as they were.
        s.result = grNoLoadMem;
        trace.result(grNoLoadMem);
        return;
    }
    // From here on the state describes the new mode, so each later failure has to go through the
    // block below that puts it back.
    s.mode = mode;
    // A screen without memory fails initgraph as a refused buffer does.
    const bool sized = set_screen_size(s, mode->width, mode->height);
    reset_drawing_state(s);
    // The device is opened only when the screen got its memory. A failed sizing becomes
    // grNoLoadMem here, so both kinds of failure share one clean-up path.
    const int opened = sized ? open_screen_device(s) : grNoLoadMem;
    // Undoes everything since the buffer was taken: the device, the buffer, the mode, the screen
    // size and the drawing state. A new step added above that takes something needs its release
    // here.
    if (opened != grOk) {
        s.device.reset();
        s.graph_buffer.release();
        // The mode goes back to the default and not to null, because getmaxx, getmaxy and
        // getmaxmode dereference it without asking whether graphics is open.
        s.mode = &default_mode();
        static_cast<void>(set_screen_size(s, 0, 0));
        reset_drawing_state(s);
        *graphdriver = opened;
        s.result = opened;
        trace.result(opened);
        return;
    }
    // Set only once the device has opened, so that no failure path above has to clear it again.
    s.open = true;
    s.result = grOk;
    register_exit_hook(s);
    load_mouse_script_once(s);
    s.animation = animation_from_environment();
    trace.result(grOk);
} catch (const std::exception&) {
    // A standard exception, such as one from a failed allocation, ends here and does not cross the
    // C interface into a program that may have no way to catch it. The other functions below are
    // wrapped in the same manner.
    failed_call();
}

extern "C" void closegraph(void)
try {
    TraceLine trace("closegraph");
    close_thread_sessions();
} catch (const std::exception&) {
    // Without the memory to list the thread's windows, the one it draws on
    // closes all the same.
    if (GraphicsState* s = session_detail::current_session; s != nullptr && s->open)
        close_session(*s);
    failed_call();
}

extern "C" int graphresult(void)
try {
    TraceLine trace("graphresult");
    GraphicsState& s = state();
    // Reading the result also resets it. After an initgraph that failed with grInvalidMode, the
    // first call returns grInvalidMode and the next one grNoInitGraph. With graphics open, an
    // error is reported once and the next call returns grOk.
    int code = s.result;
    if (!s.open) {
        if (code == grOk)
            code = grNoInitGraph;
        // While graphics is closed the stored result settles on grNoInitGraph, so repeated calls
        // keep saying so.
        s.result = grNoInitGraph;
    } else {
        s.result = grOk;
    }
    trace.result(code);
    return code;
} catch (const std::exception&) {
    // A function with a result must return something from its handler too, so failed_call is given
    // the value to answer with. Here it is an error code, because grOk would tell the program that
    // all went well.
    return failed_call(grNoLoadMem);
}

extern "C" char* grapherrormsg(int errorcode)
try {
    TraceLine trace("grapherrormsg");
    trace.arg(errorcode);
    char* text = error_text(errorcode);
    trace.result_string(text);
    return text;
} catch (const std::exception&) {
    return failed_call(failed_call_text());
}

// ---- Screen queries ----------------------------------------------------

extern "C" int getmaxx(void)
try {
    TraceLine trace("getmaxx");
    // Works with graphics closed as well, since the state keeps a mode even then. The answer is
    // the last column and not the width: a mode 640 pixels wide gives 639.
    const int v = state().mode->width - 1;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" int getmaxy(void)
try {
    TraceLine trace("getmaxy");
    const int v = state().mode->height - 1;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" int getmaxcolor(void)
try {
    TraceLine trace("getmaxcolor");
    const int v = state().max_color();
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" int getmaxmode(void)
try {
    TraceLine trace("getmaxmode");
    const int v = max_mode_of(state().mode->driver);
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" void getaspectratio(int* xasp, int* yasp)
try {
    TraceLine trace("getaspectratio");
    const GraphicsState& s = state();
    if (xasp != nullptr)
        *xasp = s.aspect_x;
    if (yasp != nullptr)
        *yasp = s.aspect_y;
    // The traced values come from the state and not from the program's variables, since either
    // pointer may be null.
    trace.result_record({s.aspect_x, s.aspect_y});
} catch (const std::exception&) {
    failed_call();
}

extern "C" void setaspectratio(int xasp, int yasp)
try {
    TraceLine trace("setaspectratio");
    trace.arg(xasp).arg(yasp);
    GraphicsState& s = state();
    // The check comes after the trace, so a call refused because graphics is closed still leaves
    // its trace line. The settings keep their old values in that case.
    if (!drawing_open(s))
        return;
    // Both numbers are tested before either is stored, so a refused call leaves the old ratio
    // whole and not half replaced.
    if (xasp <= 0 || yasp <= 0) {
        s.result = grError;
        return;
    }
    s.aspect_x = xasp;
    s.aspect_y = yasp;
} catch (const std::exception&) {
    failed_call();
}

// ---- Viewport and clearing ---------------------------------------------

extern "C" void setviewport(int left, int top, int right, int bottom, int clip)
try {
    TraceLine trace("setviewport");
    trace.arg(left).arg(top).arg(right).arg(bottom).arg(clip);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // The corners are inclusive: on a screen 640 pixels wide, right may be 639 at most, and left
    // equal to right is a viewport one pixel wide. Other functions rely on this test to keep the
    // viewport on the screen. A refused call keeps the old viewport and CP.
    if (left < 0 || top < 0 || right >= s.screen_width() || bottom >= s.screen_height() || left > right ||
        top > bottom) {
        s.result = grError;
        return;
    }
    s.viewport = Viewport{left, top, right, bottom, clip != 0};
    // CP is kept in viewport coordinates, like the arguments of line, so (0, 0) is the top left
    // corner of the new viewport and the old position would mean another point on the screen.
    s.cp_x = 0;
    s.cp_y = 0;
} catch (const std::exception&) {
    failed_call();
}

extern "C" void getviewsettings(struct viewporttype* viewport)
try {
    TraceLine trace("getviewsettings");
    const Viewport& v = state().viewport;
    if (viewport != nullptr)
        *viewport = viewporttype{v.left, v.top, v.right, v.bottom, v.clip ? 1 : 0};
    trace.result_record({v.left, v.top, v.right, v.bottom, v.clip ? 1 : 0});
} catch (const std::exception&) {
    failed_call();
}

extern "C" void cleardevice(void)
try {
    TraceLine trace("cleardevice");
    GraphicsState& s = state();
    // Both calls come before the wipe, while the picture the program has finished is still on the
    // screen. They also come before the open check, so they are made with graphics closed too.
    animation_frame(s, true);
    advance_clock_on_poll(s);
    if (!drawing_open(s))
        return;
    // Colour 0 on classic screens; on RGB screens the colour setbkcolor chose.
    if (s.rgb_pixels)
        fill_pixels(s.rgb_screen.pixels.data(), s.background_pixel, s.rgb_screen.pixels.size());
    else
        s.screen.clear();
    // CP goes home, but the viewport stays as it was, so home is the viewport's corner and not
    // necessarily the screen's.
    s.cp_x = 0;
    s.cp_y = 0;
} catch (const std::exception&) {
    failed_call();
}

extern "C" void clearviewport(void)
try {
    TraceLine trace("clearviewport");
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // The viewport always lies on the screen, so the screen is its clip.
    const ClipRect screen{0, 0, s.screen_width() - 1, s.screen_height() - 1};
    const Viewport& v = s.viewport;
    // solid_rect takes the rows first and then the columns, unlike setviewport's left, top, right,
    // bottom. background_pixel is already a pixel value, so it is passed without going through
    // pixel_value.
    solid_rect(s, screen, v.top, v.bottom, v.left, v.right, static_cast<int>(s.background_pixel));
    s.cp_x = 0;
    s.cp_y = 0;
} catch (const std::exception&) {
    failed_call();
}

// ---- Colours and palette -----------------------------------------------

extern "C" void setcolor(int color)
try {
    TraceLine trace("setcolor");
    trace.arg(color);
    GraphicsState& s = state();
    if (drawing_open(s)) {
        // Lines, outlines and later reads use the stored pair, so the argument is converted once
        // here and not for each shape drawn.
        const ColourValues values = colour_values(s, color);
        s.color = values.painted;
        s.color_given = values.given;
    }
} catch (const std::exception&) {
    failed_call();
}

extern "C" int getcolor(void)
try {
    TraceLine trace("getcolor");
    // Returns the reported half of the pair. On RGB screens the painted half may be a different
    // number from the one to give back.
    const int v = state().color_given;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

// ---- Fill and line styles ----------------------------------------------

extern "C" void setfillstyle(int pattern, int color)
try {
    TraceLine trace("setfillstyle");
    trace.arg(pattern).arg(color);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // USER_FILL is accepted here and selects the rows already held in the state, those of the last
    // setfillpattern call if there was one. The range test relies on the pattern constants being
    // consecutive.
    if (pattern < EMPTY_FILL || pattern > USER_FILL) {
        s.result = grError;
        return;
    }
    s.fill.pattern = pattern;
    const ColourValues values = colour_values(s, color);
    s.fill.color = values.painted;
    s.fill.given = values.given;
} catch (const std::exception&) {
    failed_call();
}

extern "C" void setfillpattern(const char* upattern, int color)
try {
    TraceLine trace("setfillpattern");
    trace.arg_bytes(upattern, 8).arg(color);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    if (upattern == nullptr) {
        s.result = grError;
        return;
    }
    // The rows are copied, so the program may reuse or free its array afterwards. The cast keeps
    // the bit pattern where char is signed: a row of eight set bits, read as -1, is stored as 255.
    for (std::size_t i = 0; i < 8; ++i)
        s.fill.user_rows[i] = static_cast<std::uint8_t>(upattern[i]);
    s.fill.pattern = USER_FILL;
    const ColourValues values = colour_values(s, color);
    s.fill.color = values.painted;
    s.fill.given = values.given;
} catch (const std::exception&) {
    failed_call();
}

extern "C" void getfillpattern(char* pattern)
try {
    TraceLine trace("getfillpattern");
    const GraphicsState& s = state();
    if (pattern != nullptr)
        for (std::size_t i = 0; i < 8; ++i)
            pattern[i] = static_cast<char>(s.fill.user_rows[i]);
    // These are the user rows whatever pattern is in force, so choosing a predefined fill does not
    // hide or lose them.
    const auto& r = s.fill.user_rows;
    trace.result_record({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
} catch (const std::exception&) {
    failed_call();
}

extern "C" void getfillsettings(struct fillsettingstype* fillinfo)
try {
    TraceLine trace("getfillsettings");
    const GraphicsState& s = state();
    if (fillinfo != nullptr)
        *fillinfo = fillsettingstype{s.fill.pattern, s.fill.given};
    trace.result_record({s.fill.pattern, s.fill.given});
} catch (const std::exception&) {
    failed_call();
}

extern "C" void setlinestyle(int linestyle, unsigned upattern, int thickness)
try {
    TraceLine trace("setlinestyle");
    trace.arg(linestyle).arg(upattern).arg(thickness);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // Indexed by the line style, so the order must follow the style constants from SOLID_LINE on.
    // Each bit stands for a pixel along the line: 0xCCCC is 1100 repeated, two pixels on and two
    // off.
    static constexpr std::uint16_t fixed_patterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
    // This test has to come before the table is indexed: it limits the style to the four table
    // entries and USERBIT_LINE, which does not use the table.
    if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        s.result = grError;
        return;
    }
    s.line.style = linestyle;
    // Only the low 16 bits of a user pattern count, so 0x12345 is stored as 0x2345. For the other
    // styles upattern is ignored.
    s.line.pattern = linestyle == USERBIT_LINE ? static_cast<std::uint16_t>(upattern & 0xFFFFu)
                                               : fixed_patterns[linestyle];
    s.line.thickness = thickness;
} catch (const std::exception&) {
    failed_call();
}

extern "C" void getlinesettings(struct linesettingstype* lineinfo)
try {
    TraceLine trace("getlinesettings");
    const LineStyle& l = state().line;
    if (lineinfo != nullptr)
        *lineinfo = linesettingstype{l.style, l.pattern, l.thickness};
    trace.result_record({l.style, l.pattern, l.thickness});
} catch (const std::exception&) {
    failed_call();
}

// ---- Pixels, current position, lines -----------------------------------

extern "C" void putpixel(int x, int y, int color)
try {
    TraceLine trace("putpixel");
    trace.arg(x).arg(y).arg(color);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // The sum is made in long long because x may be as large as an int goes: 2147483647 in a
    // viewport whose left edge is 10 gives 2147483657, which an int cannot hold. Clipping then
    // sees the true position.
    plot_pixel(s, s.clip_rect(), static_cast<long long>(x) + s.viewport.left,
               static_cast<long long>(y) + s.viewport.top, pixel_value(s, color));
} catch (const std::exception&) {
    failed_call();
}

extern "C" unsigned getpixel(int x, int y)
try {
    TraceLine trace("getpixel");
    trace.arg(x).arg(y);
    const GraphicsState& s = state();
    // Unlike putpixel, the point is tested against the whole screen and not the clip rectangle, so
    // a pixel outside the viewport can still be read.
    const long long sx = static_cast<long long>(x) + s.viewport.left;
    const long long sy = static_cast<long long>(y) + s.viewport.top;
    // Stays 0 for a point off the screen and while graphics is closed, so that answer cannot be
    // told apart from a pixel that reads as 0.
    unsigned v = 0;
    if (s.open)
        with_screen(s, [&](const auto& screen) {
            if (screen.contains(sx, sy))
                v = pixel_reading(screen.row(static_cast<int>(sy))[sx]);
        });
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0u);
}

extern "C" void moveto(int x, int y)
try {
    TraceLine trace("moveto");
    trace.arg(x).arg(y);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // The position is not checked against the viewport or the screen. CP may lie outside both, and
    // a later line from it is clipped as it is drawn.
    s.cp_x = x;
    s.cp_y = y;
} catch (const std::exception&) {
    failed_call();
}

extern "C" void moverel(int dx, int dy)
try {
    TraceLine trace("moverel");
    trace.arg(dx).arg(dy);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // Added in long long and then brought back into int range, so a CP at 2147483647 moved by 10
    // stays where it is and does not overflow.
    s.cp_x = clamp_to_int(static_cast<long long>(s.cp_x) + dx);
    s.cp_y = clamp_to_int(static_cast<long long>(s.cp_y) + dy);
} catch (const std::exception&) {
    failed_call();
}

extern "C" int getx(void)
try {
    TraceLine trace("getx");
    const int v = state().cp_x;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" int gety(void)
try {
    TraceLine trace("gety");
    const int v = state().cp_y;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" void line(int x1, int y1, int x2, int y2)
try {
    TraceLine trace("line");
    trace.arg(x1).arg(y1).arg(x2).arg(y2);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // Draws between the given points and leaves CP alone, unlike lineto and linerel.
    draw_line_in_write_mode(s, [&](const LinePen& pen) { draw_line(s, x1, y1, x2, y2, pen); });
} catch (const std::exception&) {
    failed_call();
}

extern "C" void lineto(int x, int y)
try {
    TraceLine trace("lineto");
    trace.arg(x).arg(y);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    draw_line_from_cp(s, x, y);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void linerel(int dx, int dy)
try {
    TraceLine trace("linerel");
    trace.arg(dx).arg(dy);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // The end point is clamped before drawing, so the line's end and the new CP are the same point
    // even when the sum leaves the int range.
    const int x = clamp_to_int(static_cast<long long>(s.cp_x) + dx);
    const int y = clamp_to_int(static_cast<long long>(s.cp_y) + dy);
    draw_line_from_cp(s, x, y);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void rectangle(int left, int top, int right, int bottom)
try {
    TraceLine trace("rectangle");
    trace.arg(left).arg(top).arg(right).arg(bottom);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // The outline is given in two forms, as one drawing with a pen and as a list of separate
    // edges, and draw_outline_in_write_mode chooses between them. Both must describe the same
    // shape, so a change to one needs the same change in the other.
    draw_outline_in_write_mode(
        s, [&](const LinePen& pen) { draw_rectangle(s, left, top, right, bottom, pen); },
        [&](const auto& edge) {
            // The edges run round the rectangle, each starting at the corner where the one before
            // it ended.
            edge(left, top, right, top);
            edge(right, top, right, bottom);
            edge(right, bottom, left, bottom);
            edge(left, bottom, left, top);
        });
} catch (const std::exception&) {
    failed_call();
}

extern "C" void drawpoly(int numpoints, const int* polypoints)
try {
    TraceLine trace("drawpoly");
    trace.arg(numpoints).arg_points(numpoints, polypoints);
    GraphicsState& s = state();
    // A null array or fewer than two points draws nothing and leaves graphresult's code alone. The
    // test also makes the cast of numpoints to an unsigned type below harmless, since a negative
    // count does not get that far.
    if (!drawing_open(s) || polypoints == nullptr || numpoints < 2)
        return;
    draw_outline_in_write_mode(
        s, [&](const LinePen& pen) { draw_polyline(s, numpoints, polypoints, pen); },
        [&](const auto& edge) {
            // N points give N - 1 edges: four points give three. The last point is not joined to
            // the first, so a program that wants a closed figure repeats its first point at the
            // end.
            for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(numpoints); ++i) {
                // Points are stored as x, y pairs. For i = 1, p starts at polypoints[2], so p[0]
                // and p[1] are the second point and p[2] and p[3] the third.
                const int* p = polypoints + 2 * i;
                edge(p[0], p[1], p[2], p[3]);
            }
        });
} catch (const std::exception&) {
    failed_call();
}

// ---- Filled shapes -----------------------------------------------------

extern "C" void bar(int left, int top, int right, int bottom)
try {
    TraceLine trace("bar");
    trace.arg(left).arg(top).arg(right).arg(bottom);
    GraphicsState& s = state();
    if (drawing_open(s))
        fill_bar(s, left, top, right, bottom);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void bar3d(int left, int top, int right, int bottom, int depth, int topflag)
try {
    TraceLine trace("bar3d");
    trace.arg(left).arg(top).arg(right).arg(bottom).arg(depth).arg(topflag);
    GraphicsState& s = state();
    if (drawing_open(s))
        draw_bar3d(s, left, top, right, bottom, depth, topflag != 0);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void fillpoly(int numpoints, const int* polypoints)
try {
    TraceLine trace("fillpoly");
    trace.arg(numpoints).arg_points(numpoints, polypoints);
    GraphicsState& s = state();
    if (drawing_open(s))
        fill_polygon(s, numpoints, polypoints);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void floodfill(int x, int y, int border)
try {
    TraceLine trace("floodfill");
    trace.arg(x).arg(y).arg(border);
    GraphicsState& s = state();
    // The border goes through the same conversion as putpixel's colour, so one number means the
    // same pixel value in both calls.
    if (drawing_open(s))
        flood_fill(s, x, y, pixel_value(s, border));
} catch (const std::exception&) {
    failed_call();
}

// ---- Circles, arcs and ellipses ----------------------------------------

extern "C" void circle(int x, int y, int radius)
try {
    TraceLine trace("circle");
    trace.arg(x).arg(y).arg(radius);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // A circle is a whole-ellipse outline; getarccoords keeps reporting the
    // last arc, so its record is put back afterwards.
    const ArcCoords kept = s.last_arc;
    draw_elliptic_arc(s, x, y, 0, 360, radius, vertical_radius(s, radius));
    s.last_arc = kept;
} catch (const std::exception&) {
    failed_call();
}

extern "C" void arc(int x, int y, int stangle, int endangle, int radius)
try {
    TraceLine trace("arc");
    trace.arg(x).arg(y).arg(stangle).arg(endangle).arg(radius);
    GraphicsState& s = state();
    // The program gives a single radius, and vertical_radius supplies the other one, as in circle
    // and pieslice. ellipse, fillellipse and sector take both from the program.
    if (drawing_open(s))
        draw_elliptic_arc(s, x, y, stangle, endangle, radius, vertical_radius(s, radius));
} catch (const std::exception&) {
    failed_call();
}

extern "C" void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius)
try {
    TraceLine trace("ellipse");
    trace.arg(x).arg(y).arg(stangle).arg(endangle).arg(xradius).arg(yradius);
    GraphicsState& s = state();
    if (drawing_open(s))
        draw_elliptic_arc(s, x, y, stangle, endangle, xradius, yradius);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void fillellipse(int x, int y, int xradius, int yradius)
try {
    TraceLine trace("fillellipse");
    trace.arg(x).arg(y).arg(xradius).arg(yradius);
    GraphicsState& s = state();
    if (drawing_open(s))
        fill_ellipse(s, x, y, xradius, yradius);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void sector(int x, int y, int stangle, int endangle, int xradius, int yradius)
try {
    TraceLine trace("sector");
    trace.arg(x).arg(y).arg(stangle).arg(endangle).arg(xradius).arg(yradius);
    GraphicsState& s = state();
    if (drawing_open(s))
        fill_sector(s, x, y, stangle, endangle, xradius, yradius);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void pieslice(int x, int y, int stangle, int endangle, int radius)
try {
    TraceLine trace("pieslice");
    trace.arg(x).arg(y).arg(stangle).arg(endangle).arg(radius);
    GraphicsState& s = state();
    if (drawing_open(s))
        fill_sector(s, x, y, stangle, endangle, radius, vertical_radius(s, radius));
} catch (const std::exception&) {
    failed_call();
}

extern "C" void getarccoords(struct arccoordstype* arccoords)
try {
    TraceLine trace("getarccoords");
    const ArcCoords& a = state().last_arc;
    if (arccoords != nullptr)
        *arccoords = arccoordstype{a.x, a.y, a.x_start, a.y_start, a.x_end, a.y_end};
    trace.result_record({a.x, a.y, a.x_start, a.y_start, a.x_end, a.y_end});
} catch (const std::exception&) {
    failed_call();
}

// ---- Text --------------------------------------------------------------

extern "C" void settextstyle(int font, int direction, int charsize)
try {
    TraceLine trace("settextstyle");
    trace.arg(font).arg(direction).arg(charsize);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    const int code = set_text_style(s, font, direction, charsize);
    // Only a failure is stored. Writing grOk on success would wipe out an earlier error that the
    // program has not yet read with graphresult.
    if (code != grOk)
        s.result = code;
} catch (const std::exception&) {
    failed_call();
}

extern "C" void gettextsettings(struct textsettingstype* texttypeinfo)
try {
    TraceLine trace("gettextsettings");
    const TextStyle& t = state().text;
    if (texttypeinfo != nullptr)
        *texttypeinfo = textsettingstype{t.font, t.direction, t.size, t.horizontal, t.vertical};
    trace.result_record({t.font, t.direction, t.size, t.horizontal, t.vertical});
} catch (const std::exception&) {
    failed_call();
}

extern "C" void settextjustify(int horiz, int vert)
try {
    TraceLine trace("settextjustify");
    trace.arg(horiz).arg(vert);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    if (horiz < 0 || horiz > 2 || vert < 0 || vert > 2) {
        s.result = grError;
        return;
    }
    s.text.horizontal = horiz;
    s.text.vertical = vert;
} catch (const std::exception&) {
    failed_call();
}

extern "C" void setusercharsize(int multx, int divx, int multy, int divy)
try {
    TraceLine trace("setusercharsize");
    trace.arg(multx).arg(divx).arg(multy).arg(divy);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // All four numbers are tested before the first is stored, so a zero divisor is kept out of the
    // state and a refused call leaves the old scale complete.
    if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) {
        s.result = grError;
        return;
    }
    s.text.user_mult_x = multx;
    s.text.user_div_x = divx;
    s.text.user_mult_y = multy;
    s.text.user_div_y = divy;
} catch (const std::exception&) {
    failed_call();
}

extern "C" int textheight(const char* textstring)
try {
    TraceLine trace("textheight");
    trace.arg_string(textstring);
    // Measuring needs no open screen, so there is no drawing_open check and the current text
    // settings are used either way.
    const int v = text_height(state(), textstring);
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" int textwidth(const char* textstring)
try {
    TraceLine trace("textwidth");
    trace.arg_string(textstring);
    const int v = text_width(state(), textstring);
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" void outtextxy(int x, int y, const char* textstring)
try {
    TraceLine trace("outtextxy");
    trace.arg(x).arg(y).arg_string(textstring);
    GraphicsState& s = state();
    if (drawing_open(s) && textstring != nullptr)
        draw_text(s, x, y, textstring);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void outtext(const char* textstring)
try {
    TraceLine trace("outtext");
    trace.arg_string(textstring);
    GraphicsState& s = state();
    if (!drawing_open(s) || textstring == nullptr)
        return;
    // The text is drawn from the old CP, and only then does CP move, and only for horizontal,
    // left-justified text. With CP at x = 100 and a text 40 pixels wide, CP ends at x = 140 and
    // its y stays the same.
    draw_text(s, s.cp_x, s.cp_y, textstring);
    if (s.text.direction == HORIZ_DIR && s.text.horizontal == LEFT_TEXT)
        s.cp_x = clamp_to_int(static_cast<long long>(s.cp_x) + text_width(s, textstring));
} catch (const std::exception&) {
    failed_call();
}

// ---- Time and console --------------------------------------------------

// Weak, as the legacy build's own extras are: an old program that brings
// its own delay links, and its delay is the one called.
extern "C" __attribute__((weak)) void delay(unsigned milliseconds)
try {
    TraceLine trace("delay");
    trace.arg(milliseconds);
    // Lives until the function returns, so it covers the whole wait, including scripted mouse
    // events delivered on the way. It must stay a named object: an unnamed temporary would be gone
    // at the end of this line.
    const CallRunningHandlers handlers;
    GraphicsState& s = state();
    // Called before any time passes, when the picture that the delay is meant to show is complete.
    animation_frame(s);
    // The delay is spent in one of three ways. When the clock takes it, no real time passes and
    // the device is just refreshed. Otherwise an attached device does the waiting, and with no
    // device, as when graphics is closed, the thread simply sleeps.
    if (advance_clock_by_delay(s, milliseconds)) {
        refresh_device(s);
    } else if (s.device) {
        s.device->wait(s, milliseconds);
        deliver_scripted_mouse(s);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
} catch (const std::exception&) {
    failed_call();
}

extern "C" int getch(void)
try {
    TraceLine trace("getch");
    const CallRunningHandlers handlers;
    GraphicsState& s = state();
    // The device gets its turn before console_getch, because that call may wait for input and
    // whatever should happen first would come too late after it.
    if (s.device && console_may_snapshot(s))
        s.device->before_key(s);
    const int key = console_getch(s);
    if (key == -1) {
        // The mouse events still to come are played before the end of
        // input is told: a program drawn by its mouse handlers while it
        // waits for a key gets them all.
        play_remaining_scripted_mouse(s);
        advance_clock_on_poll(s);
    }
    trace.result(key);
    return key;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" int kbhit(void)
try {
    TraceLine trace("kbhit");
    const CallRunningHandlers handlers;
    GraphicsState& s = state();
    // A program that polls kbhit in a loop may not call delay at all, so the refresh and the clock
    // step are made here, before the keyboard is asked.
    refresh_device(s);
    advance_clock_on_poll(s);
    const int v = console_kbhit(s);
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}
